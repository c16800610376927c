#pragma once

#include "Feeds/DataManager.h"

#include <QString>

// The item cache of the WordPress modules: the items kept in "Wordpress.plist"
// of the module's cache folder, with favourites marked by link. It fetches
// nothing: this application has no WordPress client, so the fetch operations
// say so to the delegate on a later turn (a screen then shows why it stays
// empty) and leave the list as it is.
//
// The file name does not depend on the category: managers sharing a cache
// folder share the file. The password is held for the module only, never
// logged nor written to the cache.
class WordpressManager : public DataManager {
    Q_OBJECT
public:
    // The error the fetch operations report, told apart from a failed request
    // by its domain and code.
    static inline const QString NotAvailableErrorDomain = QStringLiteral("WordpressManager");
    static constexpr int NotAvailableCode = 1;
    static Error notAvailableError();

    // No list until load runs.
    explicit WordpressManager(QObject* parent = nullptr);
    // Sets the address, category and folder, then loads.
    WordpressManager(const QString& url, const QString& category, const QString& cachePath,
                     QObject* parent = nullptr);

    // Both read and write the cache only when the site address is set.
    void load() override;
    void save() override;
    void reset() override;

    void start() override;
    void startWithCategoryName(const QString& category);
    void startWithPostID(int postId);
    void getCategories();

    int numberOfItemsInDataManager() const override;
    std::optional<QVariantMap> itemSourceAtIndex(int index) const override;

    // Appends a copy unless an item with the same link is listed already,
    // which then keeps all its values.
    void addOrUpdate(const QVariantMap& item);
    // Marks the item with that link, then saves (also when none has it).
    void markNewsAsFavorite(bool favorite, const QString& link);
    // The position of the first item with that link, or -1; an empty link,
    // or an item without one, never matches.
    int indexOfNewsWithURL(const QString& link) const;
    std::optional<QVariantMap> newsWithURL(const QString& link) const;

    QVariantList news() const { return m_news; }

    QString url() const { return m_url; }
    void setURL(const QString& url) { m_url = url; }
    QString login() const { return m_login; }
    void setLogin(const QString& login) { m_login = login; }
    QString password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    QString category() const { return m_category; }
    void setCategory(const QString& category) { m_category = category; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }

private:
    QString filePath() const;
    void reportNotAvailable();
    void reportCategoriesNotAvailable();

    QVariantList m_news;
    QString m_url;
    QString m_login;
    QString m_password;
    QString m_category;
    QString m_cachePath;
};
