#include "Menus/iOSTabBarItemView.h"

#include "App/OneCustomTheme.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/TextDrawing.h"

iOSTabBarItemView::iOSTabBarItemView(const QRectF& frame)
    : iOSViewView(frame)
    , m_itemImage(CanvasProject::resourceImageWithName(QStringLiteral("TabBarIconHome.png")))
{
}

void iOSTabBarItemView::setTitle(const QString& title)
{
    if (!title.isNull())
        m_title = title;
}

void iOSTabBarItemView::setImage(const QString& path)
{
    if (!path.isEmpty())
        m_imagePath = path;
    m_itemImage = m_imagePath.isEmpty() ? Image() : Image::fromFile(m_imagePath);
}

void iOSTabBarItemView::drawRect(QPainter& painter, const QRectF&)
{
    const double w = bounds().width(), h = bounds().height();
    if (!m_itemImage.isNull())
        m_itemImage.compositeToPoint(painter, QPointF((w - m_itemImage.size().width()) / 2, 20));
    if (!m_title.isNull())
        TextDrawing::drawCentred(painter, m_title, OneCustomTheme::defaultBoldFontWithSize(10),
                                 ColorExtensions::grayColorWithComponent(2.0 / 3.0), w, h - 5);
}
