/*
 * Sizes and paints a message in one of two forms. A ToSet note is a strip across the view's top;
 * any other kind is a fixed-width box around a point above the centre. Its height follows the
 * wrapped text, measured at the same width the text is drawn at. Nothing is painted while the view
 * is inactive.
 */
#include "Canvas/OverlayAlertView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/GeometryFunctions.h"

#include <QFontMetricsF>

namespace {
namespace overlay {

constexpr qreal kBoxWidth = 260;
constexpr qreal kBoxMargin = 20;
constexpr qreal kNoteMargin = 8;
constexpr qreal kNoteInset = 10;
// The note sits this far below the strip's top, and as far above its bottom.
constexpr qreal kNoteTop = 8;

QFont font() { return OneCustomTheme::defaultFontWithSize(12); }

} // namespace overlay
} // namespace

QRectF OverlayAlertView::textRect(qreal width) const
{
    const QFontMetricsF metrics(overlay::font());
    // 10000 stands for unlimited height, so the measured height is the height the wrapped text
    // needs.
    return metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_message);
}

QRectF OverlayAlertView::boxRect() const
{
    const QRectF b = bounds();
    if (m_kind == Kind::ToSet) {
        // Strip height less the top and bottom gaps leaves text height plus 2 * kNoteMargin; 30
        // points of text make a 46-point box.
        const qreal height = noteStripHeight() - 2 * overlay::kNoteTop;
        // In the view's y-up coordinates this puts the box's top kNoteTop below the view's top.
        return QRectF(overlay::kNoteMargin, b.height() - overlay::kNoteTop - height,
                      b.width() - 2 * overlay::kNoteMargin, height);
    }
    // As tall as the text needs, around the middle the fixed box of 220 had.
    const qreal text = std::ceil(textRect(overlay::kBoxWidth - 2 * overlay::kBoxMargin).height());
    // Text is wrapped at 260 - 40 = 220; 50 points of text give a 90-point box, and the height is
    // capped at 220.
    const qreal height = std::min<qreal>(220, text + 2 * overlay::kBoxMargin);
    // In a 600-high view the box centres at 400 and spans 355 to 445.
    const qreal middle = b.height() / 2 + 100;
    return QRectF((b.width() - overlay::kBoxWidth) / 2, middle - height / 2, overlay::kBoxWidth, height);
}

qreal OverlayAlertView::noteStripHeight() const
{
    const QRectF b = bounds();
    const qreal width = b.width() - 2 * overlay::kNoteMargin;
    // The wrap width is the strip width less both insets, matching the text area drawRect uses, so
    // measured and drawn heights agree.
    const qreal height = std::ceil(textRect(width - 2 * overlay::kNoteInset).height()) + 2 * overlay::kNoteMargin;
    // With 30 points of text the strip is 30 + 16 + 16 = 62 points high.
    return height + 2 * overlay::kNoteTop;
}

void OverlayAlertView::drawRect(QPainter& painter, const QRectF&)
{
    if (!m_active)
        return;
    const QRectF box = boxRect();
    const bool note = m_kind == Kind::ToSet;
    // The strip of a note lies over nothing: white, as the pages' canvas.
    if (note)
        painter.fillRect(bounds(), Qt::white);
    QPainterPath outline;
    AddRoundedRectToPath(outline, box, note ? 8 : 15, note ? 8 : 15);
    const QPainterPath path = flippedPath(outline);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, note ? ColorExtensions::colorWithRed(1, 0.97, 0.85, 1)
                                : ColorExtensions::colorWithRed(0.95, 0.95, 0.95, 1));
    painter.setPen(QPen(note ? ColorExtensions::colorWithRed(0.85, 0.75, 0.45, 1)
                             : ColorExtensions::colorWithRed(0.8, 0.8, 0.8, 1),
                        1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);

    painter.setFont(overlay::font());
    painter.setPen(ColorExtensions::colorWithRed(0.3, 0.3, 0.3, 1));
    // The insets are the margins boxRect added, so the text area here is the width textRect
    // measured.
    const qreal inset = note ? overlay::kNoteInset : overlay::kBoxMargin;
    const qreal down = note ? overlay::kNoteMargin : overlay::kBoxMargin;
    painter.drawText(flippedRect(box.adjusted(inset, down, -inset, -down)),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_message);
}
