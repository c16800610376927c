#pragma once

#include "Extensions/GetHTTPFileDelegate.h"
#include "Feeds/DelegateReference.h"
#include "Feeds/InstagramManagerDelegate.h"
#include "Platform/HTTPClient.h"
#include "Platform/Image.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class GetHTTPFile;

// The recent photos of one Instagram account: the account's id is searched by
// name, then its recent media are fetched with the signed-in user's token.
// The photos are kept in "Instagram.plist" of the cache folder, so the screen
// shows them before any request; their pictures are downloaded into that
// folder and served from there.
class InstagramManager : public QObject, public GetHTTPFileDelegate {
    Q_OBJECT
public:
    // Sets the account and the folder, then loads the cache.
    InstagramManager(const QString& accountName, const QString& cachePath, QObject* parent = nullptr);

    void load();
    // Nothing is written without a cache folder; a failed write is logged.
    void save();

    // Looks the account's id up; the delegate hears searchUserReceived or the failure.
    void searchUser();
    // Fetches the recent photos of userID; the delegate hears dataReceived or the failure.
    void getUserFeed();

    // What the requests end in: the delegate is told, then the list's
    // missing pictures are queued (and a received list is saved first).
    void searchUserReceived(const std::optional<QString>& userID);
    void searchUserDidFail(const Error& error);
    void dataReceived();
    void dataManagerFailed(const Error& error);
    // Queues, in list order, the pictures not yet in the cache folder.
    void downloadPhotos(const QVariantList& photos);

    int numberOfImages() const { return int(m_photos.size()); }
    // Nothing outside the list.
    std::optional<QVariantMap> itemImageAtIndex(int index) const;
    // The photo's picture in the cache folder; null when absent or outside the list.
    Image imageAtIndex(int index) const;
    // The same reduced for the photo viewers (PhotoFiles::ThumbnailSide).
    Image thumbnailAtIndex(int index) const;
    std::optional<QString> imageURLAtIndex(int index) const;
    QVariantList photos() const { return m_photos; }
    // Forgets the photos, in the cache too: they belong to another account.
    void clearPhotos();

    InstagramManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(InstagramManagerDelegate* delegate) { m_delegate.set(delegate); }
    QString userID() const { return m_userID; }
    void setUserID(const QString& userID) { m_userID = userID; }
    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& accountName) { m_accountName = accountName; }
    QString accessToken() const { return m_accessToken; }
    void setAccessToken(const QString& accessToken) { m_accessToken = accessToken; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& cachePath) { m_cachePath = cachePath; }
    // A transfer of the owner's; the manager never starts one.
    std::shared_ptr<GetHTTPFile> httpFile() const { return m_httpFile; }
    void setHttpFile(const std::shared_ptr<GetHTTPFile>& file) { m_httpFile = file; }

    // GetHTTPFileDelegate: an ended transfer is told as received data; a failed one is logged.
    void fileDownloaded(GetHTTPFile* file) override;
    void getHTTPFile(GetHTTPFile* file, const Error& error) override;
    using GetHTTPFileDelegate::getHTTPFile;

private:
    // The request of an Instagram path and query, or nothing with the reason.
    std::optional<HTTPRequest> request(const QString& encodedPath, const QList<QPair<QString, QString>>& query,
                                       Error* whyNot) const;

    QVariantList m_photos;
    DelegateReference<InstagramManagerDelegate> m_delegate;
    QString m_userID;
    QString m_accountName;
    QString m_accessToken;
    QString m_cachePath;
    std::shared_ptr<GetHTTPFile> m_httpFile;
    quint64 m_round = 0;
};
