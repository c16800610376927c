/*
 * Models one tool bar item. initWithDictionary reads the title, picture name, sticky flag and tag,
 * and builds a 32-point item view. refresh() first has the linked bar lay out every item again,
 * then gives this item's view its project picture and title.
 */
#include "Canvas/iOSToolBarItem.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItemView.h"

QRectF iOSToolBarItem::defaultFrameWithLocation(const QPointF&)
{
    return QRectF(0, 0, 32, 32);
}

void iOSToolBarItem::initWithDictionary(const QVariantMap& d)
{
    // Only the plain base: the bar places the item.
    iOSView::init();
    setType(QStringLiteral("ToolbarItem"));
    // A placeholder frame: the bar's refresh() sets 40 by 40 at the item's slot.
    auto* view = new iOSToolBarItemView(QRectF(0, 0, 32, 32));
    view->setAutoresizingMask(View::MinXMargin | View::MinYMargin);
    setView(view);
    m_title = WidgetKeys::stringValue(d, QStringLiteral("Title"));
    m_imageName = WidgetKeys::stringValue(d, QStringLiteral("ImageName"));
    m_sticky = WidgetKeys::boolValue(d, QStringLiteral("Sticky"));
    m_tag = WidgetKeys::intValue(d, QStringLiteral("Tag"));
    refresh();
}

QVariantMap iOSToolBarItem::dictionary() const
{
    QVariantMap d = iOSView::dictionary();
    // "Sticky" and "Tag" are always written; the picture name and title only when non-null.
    d.insert(QStringLiteral("Sticky"), m_sticky);
    d.insert(QStringLiteral("Tag"), WidgetKeys::integer(m_tag));
    if (!m_imageName.isNull())
        d.insert(QStringLiteral("ImageName"), m_imageName);
    if (!m_title.isNull())
        d.insert(QStringLiteral("Title"), m_title);
    return d;
}

void iOSToolBarItem::setTitle(const QString& title)
{
    // A null title is ignored and the old one stays; an empty one replaces it.
    if (!title.isNull())
        m_title = title;
}

Image iOSToolBarItem::systemImage() const
{
    return CanvasProject::imageWithName(m_imageName);
}

iOSToolBarItemView* iOSToolBarItem::itemView() const
{
    return qobject_cast<iOSToolBarItemView*>(view());
}

void iOSToolBarItem::refresh()
{
    // The bar is refreshed first, which also resets this view's frame; items with no bar skip this
    // step.
    if (m_toolBar)
        m_toolBar->refresh();
    iOSToolBarItemView* view = itemView();
    if (!view)
        return;
    view->setIcone(systemImage());
    view->setTitle(m_title);
    view->setNeedsDisplay();
}
