#include "Feeds/VideoFeedManager.h"

#include "Extensions/StringExtensions.h"
#include "Feeds/RSSParser.h"
#include "Feeds/ServiceRequest.h"

namespace {

const QString sourceKey = QStringLiteral("Source");

}

VideoFeedManager::VideoFeedManager(const Service& service, const QString& accountName, const QString& cachePath,
                                   QObject* parent)
    : FeedManager(service.source + QStringLiteral(".plist"), service.saveFailedLine, cachePath, parent)
    , m_service(service)
    , m_accountName(accountName)
{
}

bool VideoFeedManager::keepsCachedItem(const QVariantMap& item) const
{
    const QVariant source = item.value(sourceKey);
    return source.typeId() == QMetaType::QString && source.toString() == m_service.source;
}

void VideoFeedManager::start()
{
    const HTTPRequest request = feedRequest();
    // No request without an account: the person is asked for one.
    const bool noAccount = request.url.isEmpty();
    fetchFeed(request, [this, noAccount](const std::optional<ParsedFeed>& feed, const Error& error) {
        if (feed)
            mergeItems(feed->items);
        else
            tellFailed(noAccount ? ServiceRequest::noAccount() : error);
    });
}

bool VideoFeedManager::mergeAnswer(const QByteArray& data, Error* error)
{
    const std::optional<QVariantList> items = parseFeed(data, error);
    if (!items)
        return false;
    mergeItems(*items);
    return true;
}

void VideoFeedManager::mergeItems(const QVariantList& items)
{
    for (const QVariant& parsed : items)
        addOrUpdate(videoItem(parsed.toMap()));
    sortSaveAndTell();
}

QVariantMap VideoFeedManager::videoItem(const QVariantMap& parsed) const
{
    QVariantMap item = m_service.keepsParserKeys ? parsed : QVariantMap();
    // Only the publication date counts; an entry's update date is not read.
    const auto date = parsed.constFind(kItemPubDate);
    item.insert(DataManagerItemPubDate,
                date != parsed.cend() ? dateOrNow(date->toString()) : QDateTime::currentDateTime());
    for (const auto& [from, to] : m_service.copied) {
        const auto it = parsed.constFind(from);
        if (it != parsed.cend())
            item.insert(to, *it);
    }
    const QVariantList thumbnails = parsed.value(kRSSParserItemThumbnail).toList();
    if (!thumbnails.isEmpty()) {
        const QVariantMap first = thumbnails.first().toMap();
        if (first.contains(QStringLiteral("url")))
            item.insert(DataManagerItemImage, first.value(QStringLiteral("url")));
    }
    item.insert(sourceKey, m_service.source);
    return item;
}

void VideoFeedManager::addOrUpdate(const QVariantMap& item)
{
    mergeByLink(item, m_service.updated);
}

std::optional<QString> VideoFeedManager::accountText(const QString& account)
{
    if (account.isEmpty())
        return std::nullopt;
    const std::optional<QString> clean = StringExtensions::cleanURL(account);
    if (!clean)
        return std::nullopt;
    return QUrl::fromPercentEncoding(clean->toUtf8());
}

QUrl VideoFeedManager::accountAddress(const QUrl& base, const QString& path, const QString& account)
{
    const std::optional<QString> text = accountText(account);
    if (!text)
        return {};
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(*text));
    return QUrl(base.toString(QUrl::StripTrailingSlash | QUrl::FullyEncoded) + path.arg(segment), QUrl::StrictMode);
}

QUrl VideoFeedManager::siteURL(const QUrl& override, const char* real)
{
    return override.isEmpty() ? QUrl(QString::fromLatin1(real)) : override;
}
