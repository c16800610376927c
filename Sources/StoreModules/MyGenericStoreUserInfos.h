#pragma once

#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"

#include <QPointer>
#include <QVariantList>
#include <memory>

class OneModule;

// The account page of the shop's customer: the page's flip view turned to
// its second face, whose "ListService" list shows the customer's three
// services (orders, addresses, loyalty programme), under the module's title.
// The list holds its source weakly: make the screen with make().
class MyGenericStoreUserInfos : public MyGenericView,
                                public iOSListGenericDataSource,
                                public std::enable_shared_from_this<MyGenericStoreUserInfos> {
public:
    // Makes the page of the module's main page identifier and the services;
    // neither fetches nor refreshes.
    static std::shared_ptr<MyGenericStoreUserInfos> make(OneModule* module);

    void refresh() override;

    qint64 numberOfSourceItems() override { return m_services.size(); }
    // The service at the index; an empty item at or past the count.
    QVariantMap itemSourceAtIndex(qint32 index) override;

    QVariantList services() const { return m_services; }
    void setServices(const QVariantList& services) { m_services = services; }
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

private:
    MyGenericStoreUserInfos() = default;

    QPointer<OneModule> m_module;
    QVariantList m_services;
};
