#include "Widgets/iOSSegmentedControlView.h"

#include "App/OneCustomTheme.h"
#include "Canvas/CanvasProject.h"
#include "Widgets/SegmentItems.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
namespace segmentedcontrolview {

constexpr double capWidth = 11;
constexpr double stripHeight = 49;
const QString kDivider = QStringLiteral("UISegmentedControlSeparator.png");

// The strip's regions, measured from its lower-left corner; it is drawn whole in height.
const QRectF leftCap(0, 0, capWidth, stripHeight);
const QRectF column(capWidth, 0, 1, stripHeight);
const QRectF rightCap(12, 0, capWidth, stripHeight);

} // namespace segmentedcontrolview
} // namespace

iOSSegmentedControlView::iOSSegmentedControlView(const QRectF& frame)
    : iOSViewView(frame)
    , m_buttonImage(CanvasProject::resourceImageWithName(QStringLiteral("UISegmentBarButton.png")))
    // Named after the divider without its last letter: no such picture, so a
    // selected segment, which nothing here makes, would have no ground.
    , m_highlightedButtonImage(CanvasProject::resourceImageWithName(segmentedcontrolview::kDivider.chopped(1)))
    , m_dividerImage(CanvasProject::resourceImageWithName(segmentedcontrolview::kDivider))
    , m_highlightedDividerImage(CanvasProject::resourceImageWithName(segmentedcontrolview::kDivider))
    , m_font(OneCustomTheme::defaultBoldFontWithSize(14))
    , m_textColor(QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3))
    , m_disabledTextColor(QColor::fromRgbF(0.561f, 0.561f, 0.561f, 1.0f))
    , m_textShadowColor(QColor::fromRgbF(0, 0, 0, 0.5f))
    , m_buttonHeight(qint32(frame.height()))
{
}

void iOSSegmentedControlView::store(const QVariant& item, quint64 index)
{
    SegmentItems::store(m_segments, item, index);
}

void iOSSegmentedControlView::setItems(const QVariantList& items)
{
    m_segments.clear();
    for (const QVariant& item : items) {
        if (SegmentItems::isTitle(item) || SegmentItems::isImage(item))
            m_segments.append(item);
    }
}

void iOSSegmentedControlView::setTitle(const QString& title, quint64 index)
{
    store(title, index);
}

void iOSSegmentedControlView::setImage(const Image& image, quint64 index)
{
    store(QVariant::fromValue(image), index);
    setNeedsDisplay();
}

QString iOSSegmentedControlView::titleForSegmentAtIndex(quint64 index) const
{
    return SegmentItems::title(m_segments, index);
}

Image iOSSegmentedControlView::imageForSegmentAtIndex(quint64 index) const
{
    return SegmentItems::image(m_segments, index);
}

qint32 iOSSegmentedControlView::segmentWidth(double W, quint64 n)
{
    // No segments share nothing: the control then shows only its border.
    if (n == 0)
        return 0;
    return qint32(std::round(float(W - double(n) - 1) / float(n)));
}

void iOSSegmentedControlView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    const double H = box.height();
    const double bh = m_buttonHeight;
    const quint64 n = numberOfSegments();
    const double w = segmentWidth(box.width(), n);

    // The border's rounded corners clip everything drawn inside them.
    QPainterPath rounded;
    rounded.addRoundedRect(box, 8, 8);
    painter.save();
    painter.setClipPath(rounded);

    for (quint64 i = 0; i < n; ++i) {
        const double x = w * double(i) + double(i + 1);
        if (i > 0) {
            // Upside down: the divider's source rows run bottom to top in the view.
            painter.save();
            painter.translate(0, bh);
            painter.scale(1, -1);
            m_dividerImage.draw(painter, QRectF(x - 1, 0, 1, bh), QRectF(0, m_dividerImage.size().height() - segmentedcontrolview::stripHeight, 1, segmentedcontrolview::stripHeight));
            painter.restore();
        }
        const Image& ground = qint64(i) == m_selectedSegmentIndex ? m_highlightedButtonImage : m_buttonImage;
        if (i == 0) {
            ground.draw(painter, QRectF(x, 0, segmentedcontrolview::capWidth, H), segmentedcontrolview::leftCap);
            ground.draw(painter, QRectF(x + segmentedcontrolview::capWidth, 0, w - segmentedcontrolview::capWidth, H), segmentedcontrolview::column);
        } else if (i == n - 1) {
            ground.draw(painter, QRectF(x, 0, w - segmentedcontrolview::capWidth, H), segmentedcontrolview::column);
            ground.draw(painter, QRectF(x + w - segmentedcontrolview::capWidth, 0, segmentedcontrolview::capWidth, H), segmentedcontrolview::rightCap);
        } else {
            // Wider than the segment: the next divider and segment cover the rest.
            ground.draw(painter, QRectF(x, 0, w + 22, H), segmentedcontrolview::column);
        }
        const QVariant& item = m_segments[qsizetype(i)];
        if (!SegmentItems::isTitle(item))
            continue;
        const QString title = item.toString();
        const QFontMetricsF metrics(m_font);
        const double tw = metrics.horizontalAdvance(title);
        const double th = metrics.height();
        const QRectF place(x + (w - tw) / 2, (bh - th) / 2, w, th);
        // Laid out in the segment's width: what does not fit on the first line is cut.
        painter.save();
        painter.setClipRect(place, Qt::IntersectClip);
        painter.setFont(m_font);
        painter.setPen(m_textColor);
        painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
        painter.restore();
    }
    painter.restore();

    // The border lies inside the bounds, as a layer's does.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(0, 122.0f / 255, 1.0f, 1.0f), 1.5));
    painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 7.25, 7.25);
    painter.restore();
}
