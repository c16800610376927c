#include "Design/CustomPageViewSelector.h"

#include "Design/CustomPageViewSelectorDelegate.h"
#include "Extensions/GeometryFunctions.h"
#include "Extensions/ImageExtensions.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
namespace custompageviewselector {
constexpr double kMargin = 20;
constexpr double kWidth = 100;
constexpr double kHeight = 150;
constexpr double kPitchX = 130;
constexpr double kPitchY = 170;
const QColor kHighlight = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3); // dark grey
} // namespace custompageviewselector
} // namespace

CustomPageViewSelector::CustomPageViewSelector(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void CustomPageViewSelector::reset()
{
    m_pageViews.clear();
    m_pageSettings.clear();
}

void CustomPageViewSelector::addPage(const Image& picture)
{
    m_pageViews.append(picture);
}

void CustomPageViewSelector::didSelectIndex(int index)
{
    m_selectedIndex = index;
    if (m_delegate)
        m_delegate->templateSelector(this, m_selectedIndex);
    setNeedsDisplay();
}

void CustomPageViewSelector::drawRect(QPainter& painter, const QRectF&)
{
    painter.fillRect(bounds(), Qt::white);
    m_pageSettings.clear();
    const double height = bounds().height();
    double x = custompageviewselector::kMargin;
    double top = custompageviewselector::kMargin;
    for (int i = 0; i < m_pageViews.size(); ++i) {
        // The view is unflipped: a picture whose top lies `top` below the view's top edge.
        const QRectF area = flippedRect(QRectF(x, height - custompageviewselector::kHeight - top, custompageviewselector::kWidth, custompageviewselector::kHeight));
        const Image picture = ImageExtensions::resizedImage(m_pageViews.at(i), QSizeF(custompageviewselector::kWidth, custompageviewselector::kHeight));
        picture.draw(painter, area, QRectF(0, 0, custompageviewselector::kWidth, custompageviewselector::kHeight), Image::Composite::SourceOver);
        if (i == m_selectedIndex)
            FrameRectWithWidth(painter, area.adjusted(-2, -2, 2, 2), 2, custompageviewselector::kHighlight);
        m_pageSettings.append(QVariantMap{{"X", trunc32(x)}, {"Y", trunc32(top)}, {"W", 100}, {"H", 150}});
        x += custompageviewselector::kPitchX;
        if (x + custompageviewselector::kWidth > bounds().width()) {
            x = custompageviewselector::kMargin;
            top += custompageviewselector::kPitchY;
        }
    }
}

void CustomPageViewSelector::mousePressEvent(QMouseEvent* event)
{
    // The view's top-left drawing coordinates already measure y from the top edge.
    const QPointF point = event->position();
    for (int i = 0; i < m_pageSettings.size(); ++i)
        if (CellDictionaryContainsPoint(m_pageSettings.at(i).toMap(), point))
            didSelectIndex(i);
    View::mousePressEvent(event);
}
