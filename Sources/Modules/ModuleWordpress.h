#pragma once

#include "Modules/WordpressModule.h"

#include <memory>
#include <optional>

class MyGenericList;
class MyGenericListWithHeader;
class MyGenericNewsDetail;
class MyGenericPostDetail;

// A WordPress site in the app: the posts of the site or of one of its
// categories as a list (plain or under a header) with an article page behind
// it, or one single post on a page of its own. The source chooses which:
// 2 the posts, 3 the single post, anything else nothing.
//
// The header type is kept in memory only: the plain list is the main page
// after every load. Keys it neither reads nor writes are kept and written back.
class ModuleWordpress : public WordpressModule {
public:
    ModuleWordpress();
    ~ModuleWordpress() override;

    QString identifier() const override { return QStringLiteral("ModuleWordpress"); }
    QString defaultPage() const override { return QStringLiteral("PageGenericList"); }
    // The post page alone for the single post, else the list and the article page.
    qint32 numberOfPages() const override { return m_source == 3 ? 1 : 2; }
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    // Reads the keys, asks for the categories, makes the four screens and fetches.
    void setSettings(const QVariantMap& settings) override;

    qint32 pageHeaderType() const override { return m_listHeaderType; }
    void setPageHeaderType(qint32 type) override;
    void setPageTemplate(const QString& pageIdentifier) override;
    void setCellClass(const QString& cellClass) override;

    // The list of the main page, then the post page.
    void refresh() override;
    // The categories, then the posts.
    void restartDataManager() override;
    // The single post again, after a change of its number.
    void restartPostID() { startDataManager(); }
    void startDataManager() override;
    qint64 numberOfSourceItems() const override;
    QVariantMap itemSourceAtIndex(qint32 index) const override;
    void applyTheme(const QVariantMap& theme) override;

    using WordpressModule::dataManager;
    void dataReceived(DataManager* manager) override;
    // Drawn over the pages of the current source.
    void dataManager(DataManager* manager, const Error& error) override;

    virtual qint32 source() const { return m_source; }
    void setSource(qint32 value) { m_source = value; }
    qint32 listHeaderType() const { return m_listHeaderType; }
    QString wordpressCategoryURL() const { return m_wordpressCategoryURL; }
    void setWordpressCategoryURL(const QString& value) { m_wordpressCategoryURL = value; }
    qint32 wordpressCategoryID() const { return m_wordpressCategoryID; }
    void setWordpressCategoryID(qint32 value) { m_wordpressCategoryID = value; }
    qint32 wpPostID() const { return m_wpPostID; }
    void setWpPostID(qint32 value) { m_wpPostID = value; }

    MyGenericList* genericList() const { return m_genericList.get(); }
    MyGenericListWithHeader* genericListWithHeader() const { return m_genericListWithHeader.get(); }
    MyGenericNewsDetail* genericNewsDetail() const { return m_genericNewsDetail.get(); }
    MyGenericPostDetail* genericPostDetail() const { return m_genericPostDetail.get(); }

private:
    // Without a source or a site address the pages say where to set them.
    void sayWhatIsMissing();
    bool showsPosts() const { return m_source == 2 || m_source == 3; }

    qint32 m_source = 0;
    qint32 m_listHeaderType = 0;
    QString m_wordpressCategoryURL;
    qint32 m_wordpressCategoryID = -1;
    qint32 m_wpPostID = 0;
    std::shared_ptr<MyGenericList> m_genericList;
    std::shared_ptr<MyGenericListWithHeader> m_genericListWithHeader;
    std::unique_ptr<MyGenericNewsDetail> m_genericNewsDetail;
    std::unique_ptr<MyGenericPostDetail> m_genericPostDetail;
    // The page settings as read, written back while their page does not exist.
    std::optional<QVariantMap> m_readNewsSettings;
    std::optional<QVariantMap> m_readDetailSettings;
    std::optional<QVariantMap> m_readPostSettings;
    QVariantMap m_carried;
};
