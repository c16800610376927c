#include "Canvas/CenteringClipView.h"

#include "Platform/ScrollView.h"

#include <cmath>

namespace {

double roundPoint(double value)
{
    return std::round(static_cast<float>(value));
}

} // namespace

CenteringClipView::CenteringClipView(const QRectF& frame, QWidget* parent)
    : ClipView(frame, parent)
{
}

void CenteringClipView::centerView()
{
    const View* document = documentView();
    if (!document)
        return;
    const QRectF d = document->frame();
    const QSizeF b = frame().size();
    // Measured from the document's own origin, which need not be (0, 0): the
    // preview puts a new stage where the old one was scrolled to.
    double x = b.width() > d.width() ? (d.width() - b.width()) / 2 : m_viewPoint.x() * d.width() - b.width() / 2;
    double y = b.height() > d.height() ? (d.height() - b.height()) / 2 : m_viewPoint.y() * d.height() - b.height() / 2;
    if (const QRectF focus = m_focus ? m_focus() : QRectF(); !focus.isEmpty()) {
        constexpr double kGap = 20;
        if (b.width() < focus.width())
            x = focus.left() - kGap;
        if (b.height() < focus.height())
            y = focus.top() - kGap;
    }
    scrollToPoint(constrainScrollPoint(QPointF(d.x() + roundPoint(x), d.y() + roundPoint(y))));
    if (auto* scrollView = qobject_cast<ScrollView*>(parentWidget()))
        scrollView->reflectScrolledClipView(this);
}

QPointF CenteringClipView::constrainScrollPoint(const QPointF& proposed)
{
    const View* document = documentView();
    if (!document)
        return proposed;
    const QRectF d = document->frame();
    const QSizeF b = frame().size();
    // p: the proposed offset from the document's origin.
    auto axis = [](double p, double documentLength, double clipLength) {
        if (clipLength > documentLength)
            return roundPoint((documentLength - clipLength) / 2);
        return roundPoint(std::max(0.0, std::min(p, documentLength - clipLength)));
    };
    const QPointF offset(axis(proposed.x() - d.x(), d.width(), b.width()), axis(proposed.y() - d.y(), d.height(), b.height()));
    // An empty document has no fractions to keep.
    if (d.width() > 0)
        m_viewPoint.setX((offset.x() + b.width() / 2) / d.width());
    if (d.height() > 0)
        m_viewPoint.setY((offset.y() + b.height() / 2) / d.height());
    return d.topLeft() + offset;
}
