/*
 * Draws one language row as bold text from x 32, cut with an ellipsis. Setting the language or the
 * selection repaints the row, and the same font serves both measuring and drawing.
 */
#include "Publish/AppStoreLanguageCellView.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace {

constexpr qreal kTextX = 32;
constexpr qreal kLineHeight = 20;

}

AppStoreLanguageCellView::AppStoreLanguageCellView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void AppStoreLanguageCellView::setLanguage(const QString& language)
{
    m_language = language;
    update();
}

void AppStoreLanguageCellView::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QFont AppStoreLanguageCellView::labelFont() const
{
    // The system's general font at 14 pixels, bold; shownLanguage and drawRect both measure with
    // it, so the cut matches what is drawn.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

QString AppStoreLanguageCellView::shownLanguage() const
{
    // Measured for the row's width, as one truncated line.
    const QString line = QString(m_language).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QFontMetricsF(labelFont()).elidedText(line, Qt::ElideRight, bounds().width());
}

void AppStoreLanguageCellView::drawRect(QPainter& painter, const QRectF&)
{
    const QFont font = labelFont();
    const QString text = shownLanguage();
    const QFontMetricsF metrics(font);
    const QRectF area(kTextX, (bounds().height() - kLineHeight) / 2, metrics.horizontalAdvance(text), kLineHeight);
    painter.setFont(font);
    painter.setPen(m_selected ? QColor(Qt::white) : QColor(100, 100, 100));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}
