/*
 * Implements the navigation bar model. It keeps the header's title, bar type, tints and custom
 * picture names. refresh() resolves the picture and hands it, with the tints, to its
 * iOSNavigationBarView; this code never passes the title or the bar type to the view. The two bar
 * button items are owned through unique_ptr slots, and placeButton puts their views on the bar
 * view as subviews.
 */
#include "Canvas/iOSNavigationBar.h"

#include "App/OVDevice.h"
#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSBarButtonItem.h"
#include "Canvas/iOSNavigationBarView.h"

iOSNavigationBar::iOSNavigationBar() = default;

iOSNavigationBar::~iOSNavigationBar() = default;

void iOSNavigationBar::init()
{
    iOSView::init();
    setView(new iOSNavigationBarView(QRectF(0, 0, 320, 480)));
    setType(QStringLiteral("NavigationBar"));
    m_title = QStringLiteral("Title");
}

void iOSNavigationBar::initWithDictionary(const QVariantMap& dictionary)
{
    // Only the plain base: a bar reads none of the shared keys.
    iOSView::init();
    const QRectF frame = WidgetKeys::frame(dictionary);
    // A UUID from the page keeps the bar's identity when the page is saved and loaded again;
    // without one, the base's value stays.
    if (dictionary.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(dictionary, QStringLiteral("UUID")));
    auto* view = new iOSNavigationBarView(frame);
    view->setAutoresizingMask(View::MinXMargin | View::MinYMargin);
    setView(view);
    setType(QStringLiteral("NavigationBar"));
    m_title = WidgetKeys::stringValue(dictionary, QStringLiteral("Title"));
    m_customImageName = WidgetKeys::stringValue(dictionary, QStringLiteral("CustomImage"));
    m_customRetinaImageName = WidgetKeys::stringValue(dictionary, QStringLiteral("CustomRetinaImage"));
    refresh();
}

QVariantMap iOSNavigationBar::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    // Null strings are left out, so a bar with no custom picture writes no key. An empty but
    // non-null string is still written.
    if (!m_title.isNull())
        dictionary.insert(QStringLiteral("Title"), m_title);
    if (!m_customImageName.isNull())
        dictionary.insert(QStringLiteral("CustomImage"), m_customImageName);
    if (!m_customRetinaImageName.isNull())
        dictionary.insert(QStringLiteral("CustomRetinaImage"), m_customRetinaImageName);
    return dictionary;
}

iOSNavigationBarView* iOSNavigationBar::barView() const
{
    return qobject_cast<iOSNavigationBarView*>(view());
}

void iOSNavigationBar::refresh()
{
    // A double-resolution device always shows the project's "navbar@2x.png".
    m_customImage = CanvasProject::imageWithName(OVDevice::mainDevice()->retina() ? QStringLiteral("navbar@2x.png")
                                                                                  : m_customImageName);
    // barView() is null when the view is missing or is not an iOSNavigationBarView; the right item
    // is still refreshed in that case.
    iOSNavigationBarView* view = barView();
    if (view) {
        view->setCustomImage(m_customImage);
        view->setTintColor(m_tintColor);
        view->setTintTextColor(m_tintTextColor);
    }
    if (m_rightButton)
        m_rightButton->refresh();
    if (view)
        view->setNeedsDisplay();
}

void iOSNavigationBar::placeButton(std::unique_ptr<iOSBarButtonItem>& slot, std::unique_ptr<iOSBarButtonItem> item,
                                   const QRectF& frame)
{
    // A null item clears the slot: its view leaves the bar and the old item is destroyed.
    if (!item) {
        if (slot && slot->view())
            slot->view()->removeFromSuperview();
        slot.reset();
        return;
    }
    // The old view leaves the bar first. Assigning the new item to the slot then destroys the old
    // item.
    if (slot && slot->view())
        slot->view()->removeFromSuperview();
    slot = std::move(item);
    // An item with no view is kept but not shown. With no bar view yet, the frame is set but the
    // item's view stays unattached.
    if (slot->view()) {
        slot->view()->setFrame(frame);
        if (view())
            view()->addSubview(slot->view());
    }
}

void iOSNavigationBar::setLeftButton(std::unique_ptr<iOSBarButtonItem> item)
{
    placeButton(m_leftButton, std::move(item), QRectF(10, 6, 60, 31));
}

void iOSNavigationBar::setRightButton(std::unique_ptr<iOSBarButtonItem> item)
{
    // x 250 with width 60 ends at 310, leaving the same 10-point margin on a 320-wide bar as on
    // the left.
    placeButton(m_rightButton, std::move(item), QRectF(250, 6, 60, 31));
}
