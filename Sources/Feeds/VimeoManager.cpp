#include "Feeds/VimeoManager.h"

#include "Feeds/RSSParser.h"

namespace {
namespace vimeomanager {

QUrl baseOverride;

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

} // namespace vimeomanager
}

VimeoManager::VimeoManager(const QString& accountName, const QString& cachePath, QObject* parent)
    : VideoFeedManager(vimeomanager::vimeo(), accountName, cachePath, parent)
{
    load();
}

QUrl VimeoManager::baseURL()
{
    return siteURL(vimeomanager::baseOverride, "https://vimeo.com");
}

void VimeoManager::setBaseURL(const QUrl& url)
{
    vimeomanager::baseOverride = url;
}

HTTPRequest VimeoManager::feedRequest() const
{
    HTTPRequest request;
    request.url = accountAddress(baseURL(), QStringLiteral("/%1/videos/rss"), accountName());
    return request;
}
