#include "Feeds/YouTubeManager.h"

#include "Feeds/RSSParser.h"
#include "Feeds/ServiceRequest.h"

namespace {

QUrl baseOverride;

const VideoFeedManager::Service& youTube()
{
    static const VideoFeedManager::Service service{
        QStringLiteral("YouTube"),
        QStringLiteral("YouTube not saved"),
        false,
        {{kRSSParserItemYTVideoID, DataManagerItemYTVideoID},
         {kItemGuid, DataManagerItemUUID},
         {kItemTitle, DataManagerItemTitle},
         {kRSSParserItemStatistics, DataManagerItemStatistics},
         {kItemLink, DataManagerItemLink},
         {kItemDescription, DataManagerItemDescription}},
        {}, // the first entry of a link keeps every value
    };
    return service;
}

}

YouTubeManager::YouTubeManager(const QString& accountName, const QString& cachePath, QObject* parent)
    : VideoFeedManager(youTube(), accountName, cachePath, parent)
{
    load();
}

QUrl YouTubeManager::baseURL()
{
    return siteURL(baseOverride, "https://www.youtube.com");
}

void YouTubeManager::setBaseURL(const QUrl& url)
{
    baseOverride = url;
}

HTTPRequest YouTubeManager::requestFor(const QString& queryName) const
{
    HTTPRequest request;
    // The account goes in as one query value, so it cannot add parameters.
    if (const std::optional<QString> account = accountText(accountName())) {
        request.url = QUrl(baseURL().toString(QUrl::StripTrailingSlash | QUrl::FullyEncoded)
                               + QStringLiteral("/feeds/videos.xml"),
                           QUrl::StrictMode);
        request.query = {{queryName, *account}};
    }
    return request;
}

HTTPRequest YouTubeManager::feedRequest() const
{
    return requestFor(QStringLiteral("user"));
}

void YouTubeManager::start()
{
    fetchFeed(feedRequest(), [this](const std::optional<ParsedFeed>& feed, const Error&) {
        // The user request's error is dropped: the channel request decides.
        if (feed)
            mergeItems(feed->items);
        else
            startChannel();
    });
}

void YouTubeManager::startChannel()
{
    const HTTPRequest request = requestFor(QStringLiteral("channel_id"));
    const bool noAccount = request.url.isEmpty();
    fetchFeed(request, [this, noAccount](const std::optional<ParsedFeed>& feed, const Error& error) {
        if (feed)
            mergeItems(feed->items);
        else
            tellFailed(noAccount ? ServiceRequest::noAccount() : error);
    });
}

bool YouTubeManager::parseAndUpdateData(const QByteArray& data, Error* error)
{
    return mergeAnswer(data, error);
}
