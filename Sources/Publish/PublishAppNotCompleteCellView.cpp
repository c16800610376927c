#include "Publish/PublishAppNotCompleteCellView.h"

#include "Extensions/StringExtensions.h"
#include "Platform/IconFont.h"

#include <QFontMetricsF>

namespace {

constexpr qreal kIconSize = 24;
constexpr qreal kTextInset = 48;

}

PublishAppNotCompleteCellView::PublishAppNotCompleteCellView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void PublishAppNotCompleteCellView::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void PublishAppNotCompleteCellView::setValid(bool valid)
{
    m_valid = valid;
    update();
}

void PublishAppNotCompleteCellView::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QFont PublishAppNotCompleteCellView::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QString PublishAppNotCompleteCellView::shownTitle() const
{
    return StringExtensions::reduceToSize(m_title, int(bounds().width() - kTextInset), titleFont());
}

void PublishAppNotCompleteCellView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF area = bounds();
    painter.fillRect(area, m_selected ? QColor(200, 200, 200) : QColor(240, 240, 240));

    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(m_selected ? QColor(Qt::white) : QColor(100, 100, 100));
    // Centred on the full title's height, so a cut title sits where the whole one would.
    const QFontMetricsF metrics(font);
    const qreal textHeight = metrics.height();
    const qreal top = area.y() + (area.height() - textHeight) / 2;
    painter.drawText(QPointF(area.x() + kTextInset, top + metrics.ascent()), shownTitle());

    const Image icon = m_valid ? IconFont::imageForGlyph(QStringLiteral("check-circle"), kIconSize, QColor(Qt::green))
                               : IconFont::imageForGlyph(QStringLiteral("times-circle"), kIconSize, QColor(Qt::red));
    if (!icon.isNull())
        icon.compositeToPoint(painter, QPointF(area.x() + 8, area.y() + (area.height() + kIconSize) / 2));
}
