#pragma once

#include "Feeds/FeedManager.h"

#include <QList>
#include <QPair>
#include <QUrl>

// What the YouTube, Vimeo and Dailymotion managers share: the public video
// feed of one account, its entries turned into video items tagged with the
// service's name, merged by link into "<service>.plist", newest first. The
// services differ only by the table each one gives and by its address.
class VideoFeedManager : public FeedManager {
    Q_OBJECT
public:
    // What sets one service apart.
    struct Service {
        QString source;          // "Source" of every item, and the cache file's name
        QString saveFailedLine;
        bool keepsParserKeys;    // items start as copies of the parser's items
        QList<QPair<QString, QString>> copied; // parser key to item key, each when present
        QStringList updated;     // what a listed item takes from a later entry of its link
    };

    QString accountName() const { return m_accountName; }
    void setAccountName(const QString& accountName) { m_accountName = accountName; }

    // Fetches the account's feed and merges it once read; the delegate hears
    // dataReceived or the failure.
    void start() override;

    // Appends an item of a new link; for a link already listed, the listed
    // item takes only the service's update keys from it.
    void addOrUpdate(const QVariantMap& item);

protected:
    VideoFeedManager(const Service& service, const QString& accountName, const QString& cachePath, QObject* parent);

    // Only the items of this service are read back from the cache file.
    bool keepsCachedItem(const QVariantMap& item) const override;

    // The request of the account's feed; its address is invalid when the
    // account makes none, and the client then fails it.
    virtual HTTPRequest feedRequest() const = 0;

    // Parses an answer and merges its entries, then sorts, saves and tells
    // the delegate. False (and why) when the bytes are no feed.
    bool mergeAnswer(const QByteArray& data, Error* error);
    // Merges parsed entries, then sorts, saves and tells the delegate.
    void mergeItems(const QVariantList& items);

    // The account text with its valid escapes decoded once, so that an escape
    // the user typed is not doubled when the text is encoded again. Nothing
    // for an empty text or one with a broken escape.
    static std::optional<QString> accountText(const QString& account);
    // The base address followed by the path, "%1" in it standing for the
    // account as one percent-encoded segment ("/", "?" and "#" stay inside
    // it). Invalid when the account makes no segment.
    static QUrl accountAddress(const QUrl& base, const QString& path, const QString& account);
    // The test's address when one is set, else the service's own.
    static QUrl siteURL(const QUrl& override, const char* real);

private:
    QVariantMap videoItem(const QVariantMap& parsed) const;

    Service m_service;
    QString m_accountName;
};
