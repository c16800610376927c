#include "Lists/CellBandsView.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ColorView.h"

CellBandsView::CellBandsView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CellBandsView::setBands(const QVariantList& bands)
{
    m_bands = bands;
    update();
}

QRectF CellBandsView::bandRect(const QVariantMap& band, const QRectF& bounds)
{
    return QRectF(bounds.x() + WidgetKeys::intValue(band, QStringLiteral("OffsetLeft")),
        bounds.y() + WidgetKeys::intValue(band, QStringLiteral("OffsetTop")),
        bounds.width() + WidgetKeys::intValue(band, QStringLiteral("OffsetRight")),
        bounds.height() + WidgetKeys::intValue(band, QStringLiteral("OffsetBottom")));
}

void CellBandsView::drawRect(QPainter& painter, const QRectF&)
{
    for (const QVariant& value : m_bands) {
        const QVariantMap band = value.toMap();
        const QRectF rect = bandRect(band, bounds());
        if (rect.isEmpty())
            continue;
        ColorView::fill(painter, rect, ColorExtensions::colorWithHexString(WidgetKeys::stringValue(band, QStringLiteral("Color"))));
    }
}
