#pragma once

#include "Feeds/DataManagerDelegate.h"
#include "Lists/iOSListGenericDataSource.h"
#include "Modules/MyGenericView.h"

#include <memory>

class WordpressManager;
class iOSListGeneric;

// The search page of a WordPress site: the found posts in the page's
// "ListNews". It keeps its own copies of the site, the account, the page
// template and the row style. Nothing searches yet (the app has no WordPress
// client), so the list stays empty until a manager is given.
//
// The list holds its source weakly: make the screen into a shared_ptr.
class MyGenericWordpressSearch : public MyGenericView,
                                 public iOSListGenericDataSource,
                                 public DataManagerDelegate,
                                 public std::enable_shared_from_this<MyGenericWordpressSearch> {
public:
    MyGenericWordpressSearch();
    ~MyGenericWordpressSearch() override;

    // Makes the page of the main page identifier and becomes its list's source.
    void start();
    void refresh() override;
    void setCellStyleClass(const QString& style);
    // The page's own settings, and the list's under "ListGenericSettings" when it gives any.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;

    qint64 numberOfSourceItems() override;
    QVariantMap itemSourceAtIndex(qint32 index) override;

    using DataManagerDelegate::dataManager;
    void dataReceived(DataManager*) override { refresh(); }
    void dataManager(DataManager* manager, const Error& error) override;

    // The module's cache folder.
    QString cachePath() const;

    QString wpURL() const { return m_wpURL; }
    void setWpURL(const QString& value) { m_wpURL = value; }
    QString wpLogin() const { return m_wpLogin; }
    void setWpLogin(const QString& value) { m_wpLogin = value; }
    QString wpPassword() const { return m_wpPassword; }
    void setWpPassword(const QString& value) { m_wpPassword = value; }
    QString mainPageIdentifier() const { return m_mainPageIdentifier; }
    void setMainPageIdentifier(const QString& value) { m_mainPageIdentifier = value; }
    QString cellClass() const { return m_cellClass; }
    void setCellClass(const QString& value) { m_cellClass = value; }
    WordpressManager* wpManager() const { return m_wpManager.get(); }
    // The manager whose items the list shows; the screen is its delegate.
    void setWpManager(std::unique_ptr<WordpressManager> manager);

private:
    iOSListGeneric* list() const;

    QString m_wpURL;
    QString m_wpLogin;
    QString m_wpPassword;
    QString m_mainPageIdentifier;
    QString m_cellClass;
    std::unique_ptr<WordpressManager> m_wpManager;
};
