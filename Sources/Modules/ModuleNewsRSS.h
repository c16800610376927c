#pragma once

#include "App/OneModule.h"
#include "Feeds/DataManagerDelegate.h"
#include "Modules/ArticleColors.h"

#include <memory>
#include <optional>

class MyGenericList;
class MyGenericListWithHeader;
class MyGenericNewsDetail;
class RSSManager;

// The articles of an RSS or Atom feed: a list page, plain or under a header
// picture, and an article page in the module's four colours. The module owns
// its three screens and the feed's data manager, whose results it hands to
// the list screens. Both list pages exist all the time; the header type only
// chooses which one is the module's first page.
//
// Keys of the dictionary that it neither reads nor writes (a project made by
// an older or newer version may hold some) are kept and written back.
class ModuleNewsRSS : public OneModule, public DataManagerDelegate, public ArticleColors {
public:
    ModuleNewsRSS();
    ~ModuleNewsRSS() override;

    QString identifier() const override { return QStringLiteral("ModuleNewsRSS"); }
    QString defaultPage() const override { return QStringLiteral("PageGenericList"); }
    qint32 numberOfPages() const override { return 2; }
    // 0: the list page of the main page identifier; 1: the article page.
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    // Drops the feed's manager, which cancels a fetch still on its way.
    void deleteModule() override;
    // Reads the keys, makes the three screens and their pages, and starts the feed.
    void setSettings(const QVariantMap& settings) override;

    // A new feed address, fetched at once; an article of the old one is forgotten.
    void setURL(const QString& url);
    QString URL() const { return m_newsURL; }
    // 0 the plain list, 1 the list under a header; another value is kept and changes no page.
    qint32 pageHeaderType() const override { return m_listHeaderType; }
    void setPageHeaderType(qint32 type) override;
    // The main page identifier, then the theme again and a refresh.
    void setPageTemplate(const QString& pageIdentifier) override;
    // The row style of both lists.
    void setCellClass(const QString& cellClass) override;

    // The list page of the header type, then the article page.
    void refresh() override;
    void restartDataManager() override;
    // Fetches the feed again: another address's items go at once, this
    // address's stay listed until the answer. A deleted module fetches nothing.
    void startDataManager() override;
    qint64 numberOfSourceItems() const override;
    QVariantMap itemSourceAtIndex(qint32 index) const override;
    // The clicked article goes to the article page, which the preview then shows.
    void didSelectItem(const QVariantMap& item);
    void applyTheme(const QVariantMap& theme) override;

    using DataManagerDelegate::dataManager;
    void dataReceived(DataManager* manager) override;
    // The failure is drawn over both list pages and the article page.
    void dataManager(DataManager* manager, const Error& error) override;

    QString newsURL() const { return m_newsURL; }
    qint32 listHeaderType() const { return m_listHeaderType; }
    QColor headerTitleColor() const override { return m_headerTitleColor; }
    void setHeaderTitleColor(const QColor& color) { m_headerTitleColor = color; }
    QColor headerBackgroundColor() const override { return m_headerBackgroundColor; }
    void setHeaderBackgroundColor(const QColor& color) { m_headerBackgroundColor = color; }
    QColor contentTextColor() const override { return m_contentTextColor; }
    void setContentTextColor(const QColor& color) { m_contentTextColor = color; }
    QColor contentBackgroundColor() const override { return m_contentBackgroundColor; }
    void setContentBackgroundColor(const QColor& color) { m_contentBackgroundColor = color; }

    MyGenericList* genericNews() const { return m_genericNews.get(); }
    MyGenericListWithHeader* genericNewsWithHeader() const { return m_genericNewsWithHeader.get(); }
    MyGenericNewsDetail* genericNewsDetail() const { return m_genericNewsDetail.get(); }
    RSSManager* rssManager() const { return m_rssManager.get(); }

private:
    QString m_newsURL;
    qint32 m_listHeaderType = 0;
    QColor m_headerTitleColor;
    QColor m_headerBackgroundColor;
    QColor m_contentTextColor;
    QColor m_contentBackgroundColor;
    std::shared_ptr<MyGenericList> m_genericNews;
    std::shared_ptr<MyGenericListWithHeader> m_genericNewsWithHeader;
    std::unique_ptr<MyGenericNewsDetail> m_genericNewsDetail;
    std::unique_ptr<RSSManager> m_rssManager;
    // The page settings as read, written back while their page does not exist.
    std::optional<QVariantMap> m_readNewsSettings;
    std::optional<QVariantMap> m_readDetailSettings;
    // The dictionary's keys that neither the base nor this kind reads.
    QVariantMap m_carried;
};
