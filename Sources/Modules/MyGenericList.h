#pragma once

#include "App/OneModule.h"
#include "Feeds/DataManagerDelegate.h"
#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"

#include <QPointer>
#include <initializer_list>
#include <memory>


class iOSListBase;
class iOSListGeneric;

// The plain list page of a module whose content is a flat list of items
// (news, blogs, videos): the page's "ListGeneric" shows the module's items,
// asked through this screen, under the module's title. The page may hold a
// feed list ("ListFeedGeneric") in its place; it is fed alike.
//
// The list holds its source weakly, so a screen is always owned by a
// shared_ptr: make it with make().
class MyGenericList : public MyGenericView,
                      public iOSListGenericDataSource,
                      public DataManagerDelegate,
                      public std::enable_shared_from_this<MyGenericList> {
public:
    static std::shared_ptr<MyGenericList> make(OneModule* module);

    // Makes the page, becomes its list's source and gives the list the module's cache folder.
    virtual void initWithModule(OneModule* module);

    // The page's own settings, and the list's under "ListGenericSettings" when it gives any.
    QVariantMap settings() const override;
    // The whole dictionary to the page; the list's nested settings stay where they are.
    void setSettings(const QVariantMap& settings) override;
    // The list's row style; the list is redrawn.
    void setCellStyleClass(const QString& style);
    void refresh() override;
    // The module's fetch: it owns the data manager.
    void startDataManager() override;

    qint64 numberOfSourceItems() override;
    QVariantMap itemSourceAtIndex(qint32 index) override;

    void dataReceived(DataManager* manager) override;
    // Redraws the rows from the module, then draws the failure's sentence over the page.
    virtual void failedWithError(const Error& error);
    // A module's list pages (either may be null) while its feed is fetched in
    // place of the one they drew: each says so.
    static void showLoading(std::initializer_list<MyGenericList*> pages);
    using MyGenericView::showLoading;

    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

protected:
    MyGenericList() = default;
    // Makes the page of that identifier and becomes the source of its list of that identifier.
    void initWithPage(OneModule* module, const QString& pageIdentifier,
                      const QString& listIdentifier = QStringLiteral("ListGeneric"));
    // The page's list, generic or feed list: either is fed the same way.
    iOSListBase* list() const;
    // The list when it is the generic list, for what only that one has.
    iOSListGeneric* genericList() const;

    QPointer<OneModule> m_module;

private:
    QString m_listIdentifier;
};
