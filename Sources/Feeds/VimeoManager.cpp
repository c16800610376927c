#include "Feeds/VimeoManager.h"

#include "Feeds/RSSParser.h"

namespace {

QUrl baseOverrideVimeoManager;

const VideoFeedManager::Service& vimeo()
{
    static const VideoFeedManager::Service service{
        QStringLiteral("Vimeo"),
        QStringLiteral("Projects not saved"),
        true,
        {{kItemTitle, DataManagerItemTitle},
         {kItemDescription, DataManagerItemDescription},
         {kRSSParserItemDMID, DataManagerItemDMID},
         {kItemLink, DataManagerItemLink}},
        {DataManagerItemDMID, DataManagerItemImage},
    };
    return service;
}

}

VimeoManager::VimeoManager(const QString& accountName, const QString& cachePath, QObject* parent)
    : VideoFeedManager(vimeo(), accountName, cachePath, parent)
{
    load();
}

QUrl VimeoManager::baseURL()
{
    return siteURL(baseOverrideVimeoManager, "https://vimeo.com");
}

void VimeoManager::setBaseURL(const QUrl& url)
{
    baseOverrideVimeoManager = url;
}

HTTPRequest VimeoManager::feedRequest() const
{
    HTTPRequest request;
    request.url = accountAddress(baseURL(), QStringLiteral("/%1/videos/rss"), accountName());
    return request;
}
