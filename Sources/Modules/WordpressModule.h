#pragma once

#include "App/OneModule.h"
#include "Feeds/DataManagerDelegate.h"
#include "Feeds/WordpressManager.h"

#include <memory>
#include <optional>

class MyGenericView;

// What the WordPress site and category modules share: the site's address,
// the account, the chosen category, the site's category list and the data
// manager that keeps the posts in the module's cache folder.
//
// The password stays in the settings in clear (the published app reads it
// from the uploaded project); it is never logged nor put in an error text.
class WordpressModule : public OneModule, public DataManagerDelegate {
public:
    ~WordpressModule() override;

    // Asks a short-lived manager for the site's categories when an address
    // is set; the answer, or the failure, is posted as "WPCategoriesReceived"
    // with the module as its object.
    void startWPCategories();
    // The first category whose "categoryId", read as a whole number (a number
    // or a text holding one), is the id.
    QVariantMap categoryWithID(qint32 categoryID) const;
    // A category's "categoryId" as a whole number, from a number or a text
    // holding one; nothing when it holds none.
    static std::optional<qint32> categoryIDOf(const QVariantMap& category);

    using DataManagerDelegate::dataManager;
    void dataManager(DataManager* manager, const QVariantList& categories) override;
    // A failure empties the list, except the manager's "not available"
    // answer: no request was sent, so the saved list still stands.
    void dataManagerCategoriesFailed(DataManager* manager, const Error& error) override;

    QString wordpressURL() const { return m_wordpressURL; }
    void setWordpressURL(const QString& value) { m_wordpressURL = value; }
    QString wordpressLogin() const { return m_wordpressLogin; }
    void setWordpressLogin(const QString& value) { m_wordpressLogin = value; }
    QString wordpressPassword() const { return m_wordpressPassword; }
    void setWordpressPassword(const QString& value) { m_wordpressPassword = value; }
    QString wordpressCategoryName() const { return m_wordpressCategoryName; }
    void setWordpressCategoryName(const QString& value) { m_wordpressCategoryName = value; }
    // Nothing when the module has no list.
    std::optional<QVariantList> wpCategories() const { return m_wpCategories; }
    void setWpCategories(const std::optional<QVariantList>& value) { m_wpCategories = value; }
    WordpressManager* wpManager() const { return m_wpManager.get(); }
    // Drops the data managers, which cancels a fetch still on its way.
    void deleteModule() override;

protected:
    WordpressModule() = default;

    // The site, account and category keys, each when set; "WPCategories" too when there is a list.
    void putWordpressKeys(QVariantMap& dictionary) const;
    // Reads the same keys; an absent "WPCategories" leaves the list as it is.
    void readWordpressKeys(const QVariantMap& settings);
    static const QStringList& wordpressKeys();
    // A screen's settings under the key, or the ones read when its page could
    // not be made (no project open), so that they are not lost.
    static void putScreenSettings(QVariantMap& dictionary, const QString& key, const MyGenericView* screen,
                                  const std::optional<QVariantMap>& read);

    // The manager, made for the site, category and cache folder at the first use.
    WordpressManager* manager();
    // The current site, account and category to the manager, then, when the
    // account is complete, a fetch of the category's posts (of the whole site
    // without a category) with the items emptied first.
    void startSiteOrCategory();

private:
    QString m_wordpressURL;
    QString m_wordpressLogin;
    QString m_wordpressPassword;
    QString m_wordpressCategoryName;
    std::optional<QVariantList> m_wpCategories;
    std::unique_ptr<WordpressManager> m_wpManager;
    // The category request, kept until it answers.
    std::unique_ptr<WordpressManager> m_categoriesManager;
};
