#include "Canvas/iOSToolBarItemView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"

#include <QFontMetricsF>

void iOSToolBarItemView::setIcone(const Image& icone)
{
    // Refreshes give the same picture again; blend it only when it changes.
    const bool same = !icone.isNull() && !m_icone.isNull() && icone.pixels().cacheKey() == m_icone.pixels().cacheKey()
                      && icone.size() == m_icone.size();
    m_icone = icone;
    if (!same)
        m_whiteIcone = icone.isNull() ? Image() : ImageExtensions::blendImageWithColor(icone, Qt::white);
}

void iOSToolBarItemView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    const double w = b.width(), h = b.height();
    if (!m_title.isNull()) {
        const QFont font = OneCustomTheme::defaultBoldFontWithSize(10);
        const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, m_title);
        painter.setFont(font);
        painter.setPen(ColorExtensions::grayColorWithComponent(2.0 / 3.0));
        painter.drawText(QRectF(QPointF((w - text.width()) / 2, h - 12), text),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_title);
    }
    if (!m_whiteIcone.isNull()) {
        const QSizeF icon = m_whiteIcone.size();
        m_whiteIcone.compositeToPoint(painter, QPointF((w - icon.width()) / 2, 40 - (h - icon.height()) / 2));
    }
}
