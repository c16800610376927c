/*
 * Paints one shop-list row's texts and picture. recordName and recordSubTitle read whichever
 * pointer the record variant holds, and drawTruncated wraps each text into a 48-high box to the
 * right of x = 130. setItemImage stores the picture already fitted to 100 x 80, so drawRect only
 * places it. The selected flag only picks the text colour.
 */
#include "BackOffice/StoreCollectionCellView.h"

#include "Extensions/ImageExtensions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

// Lays the text out within the size, line by line, and keeps the lines that
// fit; the last kept line is cut with an ellipsis when text remains.
void drawTruncated(QPainter& painter, const QString& text, const QFont& font, const QPointF& origin, const QSizeF& size)
{
    if (text.isEmpty() || size.width() <= 0)
        return;
    const QFontMetricsF metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    QList<QPair<int, int>> lines; // start, length
    bool more = false;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(size.width());
        // A line that would cross the bottom stops the layout and marks text as left over. When
        // the first line alone is taller than the box, no line is kept and nothing is drawn.
        if (y + line.height() > size.height()) {
            more = true;
            break;
        }
        lines.append({line.textStart(), line.textLength()});
        y += line.height();
    }
    layout.endLayout();
    if (lines.isEmpty())
        return;
    painter.setFont(font);
    qreal top = origin.y();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString piece = text.mid(lines[i].first, lines[i].second);
        // A line that ends at a hard break keeps its newline in the range; chopping it keeps the
        // newline out of the drawn text.
        if (piece.endsWith(QLatin1Char('\n')))
            piece.chop(1);
        // The ellipsis is added before eliding so that it shows even when the last line fits. When
        // the line does not fit, elidedText cuts the end and puts in its own ellipsis.
        if (i == lines.size() - 1 && more)
            piece = metrics.elidedText(piece + QChar(0x2026), Qt::ElideRight, size.width());
        painter.drawText(QPointF(origin.x(), top + metrics.ascent()), piece);
        top += metrics.height();
    }
}

}

StoreCollectionCellView::StoreCollectionCellView(const QRectF& frame, QWidget* parent)
    : FlippedView(frame, parent)
{
    // The list under it takes the clicks and drags.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StoreCollectionCellView::setItemImage(const Image& image)
{
    m_itemImage = image;
    if (image.isNull()) {
        m_fitted = Image();
        return;
    }
    // Thumbnails come fitted already: refitting a thousand of them at every
    // selection change would cost more than the change itself.
    const QSizeF size = image.size();
    // Fitted means inside the box and touching one of its sides. For example, 100 x 50 and 60 x 80
    // are used as they are, while 200 x 160 and 60 x 40 go through the scaling.
    const bool fitted = size.width() <= 100 && size.height() <= 80 && (size.width() == 100 || size.height() == 80);
    m_fitted = fitted ? image : ImageExtensions::imageByScalingProportionallyToFitSize(image, QSizeF(100, 80));
}

std::optional<QString> StoreCollectionCellView::recordName() const
{
    // A monostate record or a null pointer gives nullopt, and drawRect then draws no title.
    if (const auto* category = std::get_if<StoreCategoryPtr>(&m_record); category && *category)
        return (*category)->name();
    if (const auto* product = std::get_if<StoreProductPtr>(&m_record); product && *product)
        return (*product)->name();
    return std::nullopt;
}

std::optional<QString> StoreCollectionCellView::recordSubTitle() const
{
    if (const auto* category = std::get_if<StoreCategoryPtr>(&m_record); category && *category)
        return (*category)->subTitle();
    if (const auto* product = std::get_if<StoreProductPtr>(&m_record); product && *product)
        return (*product)->subTitle();
    return std::nullopt;
}

void StoreCollectionCellView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    const QColor textColor = m_selected ? QColor(255, 255, 255) : QColor(100, 100, 100);
    QFont title = font();
    title.setPointSizeF(14);
    title.setBold(true);
    QFont subtitle = title;
    subtitle.setBold(false);
    painter.setPen(textColor);
    // With the default 400-wide frame, the text box is 270 x 48.
    const QSizeF area(b.width() - 130, 48);
    if (const auto name = recordName())
        drawTruncated(painter, *name, title, QPointF(130, b.y() + 20), area);
    if (const auto sub = recordSubTitle())
        drawTruncated(painter, *sub, subtitle, QPointF(130, b.y() + 50), area);
    if (!m_fitted.isNull()) {
        const QSizeF s = m_fitted.size();
        // An 80-high picture in a 100-high row starts 10 below the row's top and 8 in from its
        // left.
        m_fitted.draw(painter, QRectF(b.x() + 8, b.y() + (b.height() - s.height()) / 2, s.width(), s.height()));
    }
}
