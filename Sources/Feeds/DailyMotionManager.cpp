#include "Feeds/DailyMotionManager.h"

#include "Feeds/RSSParser.h"

namespace {

QUrl baseOverrideDailyMotionManager;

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

}

DailyMotionManager::DailyMotionManager(const QString& accountName, const QString& cachePath, QObject* parent)
    : VideoFeedManager(dailyMotion(), accountName, cachePath, parent)
{
    load();
}

QUrl DailyMotionManager::baseURL()
{
    return siteURL(baseOverrideDailyMotionManager, "https://www.dailymotion.com");
}

void DailyMotionManager::setBaseURL(const QUrl& url)
{
    baseOverrideDailyMotionManager = url;
}

HTTPRequest DailyMotionManager::feedRequest() const
{
    HTTPRequest request;
    request.url = accountAddress(baseURL(), QStringLiteral("/rss/user/%1/1"), accountName());
    return request;
}
