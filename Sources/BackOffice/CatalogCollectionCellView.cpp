/*
 * Draws one record row: a bold 12-pixel grey title, cut to fit, and an optional 100 × 64 picture
 * at the left, both centred vertically in the rect. The static drawCell does all the drawing, so
 * the list's delegate can paint rows with no view. drawRect only passes in this view's record and
 * picture.
 */
#include "BackOffice/CatalogCollectionCellView.h"

#include "Extensions/ColorExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Feeds/DataManagerKeys.h"

#include <QApplication>
#include <QFontMetricsF>

CatalogCollectionCellView::CatalogCollectionCellView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

QFont CatalogCollectionCellView::titleFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

void CatalogCollectionCellView::drawCell(QPainter& painter, const QRectF& rect, const QString& title, const Image& image)
{
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    const QString shown = StringExtensions::reduceToSize(title, int(rect.width() - 104), font);
    const double titleHeight = metrics.height();
    // Saving and restoring the painter keeps this font and pen from leaking into what the caller
    // paints next.
    painter.save();
    painter.setFont(font);
    painter.setPen(ColorExtensions::colorWithRed(100 / 255.0, 100 / 255.0, 100 / 255.0, 1));
    // The ascent is added because drawText places the baseline. For example, a 100-point row with
    // a 15-point line puts the text's top at y + 42.5.
    painter.drawText(QPointF(rect.x() + 130, rect.y() + (rect.height() - titleHeight) / 2 + metrics.ascent()), shown);
    if (!image.isNull()) {
        const QSizeF thumbnail(100, 64);
        image.draw(painter, QRectF(QPointF(rect.x() + 8, rect.y() + (rect.height() - thumbnail.height()) / 2), thumbnail));
    }
    painter.restore();
}

void CatalogCollectionCellView::drawRect(QPainter& painter, const QRectF&)
{
    // With no record the title is empty, so only the picture, if any, is drawn.
    drawCell(painter, bounds(), m_record ? m_record->value(DataManagerItemTitle).toString() : QString(), m_itemImage);
}
