#pragma once

#include "App/OneModule.h"
#include "Feeds/DataManagerDelegate.h"

#include <memory>
#include <optional>

class MyGenericList;
class MyGenericListWithHeader;
class VideoFeedManager;

// What the YouTube, Vimeo and Dailymotion modules share: the videos of one
// account in a list page, plain or under a header of featured items. The
// module owns both list screens and the service's data manager, made at the
// first start and kept; every start empties its items and fetches again.
// The kinds differ only in their names and the manager they make.
//
// Keys of the dictionary that it neither reads nor writes are kept and written back.
class VideoModule : public OneModule, public DataManagerDelegate {
public:
    ~VideoModule() override;

    QString identifier() const override { return m_kind.identifier; }
    QString defaultPage() const override { return QStringLiteral("PageGenericList"); }
    // 0: the list page of the header type; the other indexes nothing, unless
    // the kind shows its list for every index.
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    // Drops the data manager, which cancels a fetch still on its way.
    void deleteModule() override;
    // Reads the keys, makes both list screens and their pages, and fetches.
    void setSettings(const QVariantMap& settings) override;

    // The account whose videos are shown; a new one is fetched at once.
    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& accountName);

    // 0 the plain list, 1 the list under a header; another value is only kept
    // (the header list is then refreshed and answered as page 0).
    qint32 pageHeaderType() const override { return m_listHeaderType; }
    void setPageHeaderType(qint32 type) override;
    // The main page identifier, then the theme again and a refresh.
    void setPageTemplate(const QString& pageIdentifier) override;
    // The row style of both lists.
    void setCellClass(const QString& cellClass) override;

    // The list page of the header type.
    void refresh() override;
    void restartDataManager() override { startDataManager(); }
    // A deleted module fetches nothing.
    void startDataManager() override;
    qint64 numberOfSourceItems() const override;
    QVariantMap itemSourceAtIndex(qint32 index) const override;
    void applyTheme(const QVariantMap& theme) override;

    using DataManagerDelegate::dataManager;
    void dataReceived(DataManager* manager) override;
    // The failure is drawn over both list pages.
    void dataManager(DataManager* manager, const Error& error) override;

    qint32 listHeaderType() const { return m_listHeaderType; }
    MyGenericList* genericVideo() const { return m_genericVideo.get(); }
    MyGenericListWithHeader* genericVideoWithHeader() const { return m_genericVideoWithHeader.get(); }

protected:
    struct Kind {
        QString identifier;
        QString accountKey;
        bool everyIndexIsTheList;
        // Makes the service's manager for an account and a cache folder.
        std::unique_ptr<VideoFeedManager> (*makeManager)(const QString& accountName, const QString& cachePath);
    };
    explicit VideoModule(Kind kind);

    VideoFeedManager* manager() const { return m_manager.get(); }

private:
    MyGenericList* shownList() const;

    Kind m_kind;
    QString m_accountName;
    qint32 m_listHeaderType = 0;
    std::shared_ptr<MyGenericList> m_genericVideo;
    std::shared_ptr<MyGenericListWithHeader> m_genericVideoWithHeader;
    std::unique_ptr<VideoFeedManager> m_manager;
    // The page settings as read, written back while their page does not exist.
    std::optional<QVariantMap> m_readVideosSettings;
    QVariantMap m_carried;
};
