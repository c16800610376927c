#include "Canvas/iOSToolBarItemView.h"

#include "App/OneCustomTheme.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/TextDrawing.h"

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
    if (!m_title.isNull())
        TextDrawing::drawCentred(painter, m_title, OneCustomTheme::defaultBoldFontWithSize(10),
                                 ColorExtensions::grayColorWithComponent(2.0 / 3.0), w, h - 12);
    if (!m_whiteIcone.isNull()) {
        const QSizeF icon = m_whiteIcone.size();
        m_whiteIcone.compositeToPoint(painter, QPointF((w - icon.width()) / 2, 40 - (h - icon.height()) / 2));
    }
}
