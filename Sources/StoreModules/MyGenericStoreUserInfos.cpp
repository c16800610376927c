/*
 * Builds the customer account page and serves as the data source for its service list. make() sets
 * the module and page and fills three fixed service items. Each refresh titles the header, flips
 * "FlipView" to its second face and walks down that face to the "ListService" list. It then binds
 * the list to this screen and redraws it. The list reads numberOfSourceItems and
 * itemSourceAtIndex, so replacing the services with setServices changes what the next refresh
 * shows.
 */
#include "StoreModules/MyGenericStoreUserInfos.h"

#include "App/OneModule.h"
#include "Canvas/iOSFlipView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/Localized.h"

namespace {

// Each item has a localized title, a picture name and the same fixed colour for every service.
QVariantMap service(const char* titleKey, const char* picture)
{
    return {{DataManagerItemTitle, Localized(QString::fromLatin1(titleKey))},
            {DataManagerItemImage, QString::fromLatin1(picture)},
            {QStringLiteral("Color"), QStringLiteral("#00AAA5")}};
}

}

std::shared_ptr<MyGenericStoreUserInfos> MyGenericStoreUserInfos::make(OneModule* module)
{
    std::shared_ptr<MyGenericStoreUserInfos> screen(new MyGenericStoreUserInfos);
    screen->m_module = module;
    // Without a module, the page is created from an empty identifier.
    screen->setPageMain(createView(module ? module->mainPageIdentifier() : QString()));
    // The rows appear in this order: orders, addresses, loyalty.
    screen->m_services = {service("MOBILE_ACCOUNT_ORDERS_HISTORY", "PictoOrders_32"),
                          service("MOBILE_ACCOUNT_YOUR_ADDRESSES", "PictoUserInfo_32"),
                          service("MOBILE_ACCOUNT_LOYALTY_PROGRAM", "PictoReward_32")};
    return screen;
}

QVariantMap MyGenericStoreUserInfos::itemSourceAtIndex(qint32 index)
{
    // Negative indexes and indexes at or past the count give an empty item.
    return index >= 0 && index < m_services.size() ? m_services.at(index).toMap() : QVariantMap();
}

void MyGenericStoreUserInfos::refresh()
{
    MyGenericView::refresh();
    if (m_module)
        showHeaderTitle(m_module->title());
    auto* flip = control<iOSFlipView>(QStringLiteral("FlipView"));
    // A flip view with fewer than two faces ends the refresh after the title, leaving the list
    // unbound.
    if (!flip || flip->subViews().size() < 2)
        return;
    flip->flipToViewAtIndex(1);
    // Down the second face, child by child, to the list.
    const iOSView* step = flip->subViews().at(1).get();
    // Each step looks inside the previous one, and a missing link makes the rest nullptr. The list
    // is found only at the end of this exact chain.
    for (const char* identifier : {"InfosCustomView", "InfosScrollView", "ScrollCustomView"}) {
        step = step ? step->viewWithIdentifier(QString::fromLatin1(identifier)) : nullptr;
    }
    auto* list = step ? dynamic_cast<iOSListGeneric*>(step->viewWithIdentifier(QStringLiteral("ListService"))) : nullptr;
    if (!list)
        return;
    // shared_from_this() needs the screen to be owned by a shared_ptr, which make() ensures.
    list->setDataSource(shared_from_this());
    list->refresh();
}
