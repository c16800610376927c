#include "Feeds/DailyMotionManager.h"

#include "Feeds/RSSParser.h"

namespace {
namespace dailymotionmanager {

QUrl baseOverride;

const VideoFeedManager::Service& dailyMotion()
{
    static const VideoFeedManager::Service service{
        QStringLiteral("DailyMotion"),
        QStringLiteral("Projects not saved"),
        true,
        {{kItemTitle, DataManagerItemTitle},
         {kRSSParserItemDMID, DataManagerItemDMID},
         {kItemLink, DataManagerItemLink}},
        {DataManagerItemDMID},
    };
    return service;
}

} // namespace dailymotionmanager
}

DailyMotionManager::DailyMotionManager(const QString& accountName, const QString& cachePath, QObject* parent)
    : VideoFeedManager(dailymotionmanager::dailyMotion(), accountName, cachePath, parent)
{
    load();
}

QUrl DailyMotionManager::baseURL()
{
    return siteURL(dailymotionmanager::baseOverride, "https://www.dailymotion.com");
}

void DailyMotionManager::setBaseURL(const QUrl& url)
{
    dailymotionmanager::baseOverride = url;
}

HTTPRequest DailyMotionManager::feedRequest() const
{
    HTTPRequest request;
    request.url = accountAddress(baseURL(), QStringLiteral("/rss/user/%1/1"), accountName());
    return request;
}
