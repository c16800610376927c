#include "Feeds/RSSManager.h"

#include "Extensions/StringExtensions.h"
#include "Feeds/RSSParser.h"
#include "Feeds/ServiceRequest.h"

#include <utility>

namespace {

// The keys that a later entry of the same link hands to the listed item.
const QStringList updatedKeys{DataManagerItemTitle, DataManagerItemImage, DataManagerItemDescription,
                              DataManagerItemLink, DataManagerEnclosureURL};

}

RSSManager::RSSManager(const QString& url, const QString& cachePath, QObject* parent)
    : FeedManager(QStringLiteral("News.plist"), QStringLiteral("Items not saved in RSSManager"), cachePath, parent)
    , m_url(url)
    , m_listed(url)
{
    load();
}

QDateTime RSSManager::publicationDate(const QVariantMap& parsed)
{
    for (const QString* key : {&kItemPubDate, &kItemUpdateDate}) {
        const auto it = parsed.constFind(*key);
        if (it != parsed.cend())
            return dateOrNow(it->toString());
    }
    return QDateTime::currentDateTime();
}

void RSSManager::load()
{
    if (m_url.isNull()) {
        m_list.clear();
        return;
    }
    FeedManager::load();
}

QVariantList RSSManager::readCache(const QString& path)
{
    // A cache written before it kept an address may be another project's
    // (the modules of projects made from one template share its folder): it
    // lists nothing until this address's answer is kept.
    return m_listed.read(path, std::nullopt);
}

bool RSSManager::writeCache(const QString& path, const QVariantList& items)
{
    return m_listed.write(path, items);
}

QUrl RSSManager::requestURL(const QString& typed)
{
    const std::optional<QString> absolute = StringExtensions::convertURL(typed);
    if (!absolute)
        return {};
    std::optional<QString> clean = StringExtensions::cleanURL(*absolute);
    if (!clean)
        return {};
    clean->replace(QLatin1String("&amp;"), QLatin1String("&"));
    return QUrl(*clean, QUrl::StrictMode);
}

void RSSManager::start()
{
    if (const std::optional<QVariantList> cached = m_listed.leaveFor(cacheFile(), m_url))
        m_list.setList(*cached);
    // An address that cannot be made fails in the client, through the same path as a refused one;
    // an address not given yet is asked for rather than called unsupported.
    HTTPRequest request;
    request.url = m_url.isNull() ? QUrl() : requestURL(m_url);
    fetchFeed(request, [this, typed = m_url, asked = request.url](const std::optional<ParsedFeed>& feed, const Error& error) {
        if (!feed) {
            tellFailed(ServiceRequest::typedAddressFailure(typed, asked, error));
            return;
        }
        // The answer's items become the list; one listed before keeps its favourite flag.
        const FeedItemList listed = std::exchange(m_list, FeedItemList());
        for (const QVariant& parsed : feed->items)
            addOrUpdate(newsItem(parsed.toMap()));
        for (qsizetype index = 0; index < m_list.size(); ++index) {
            const qsizetype before = listed.indexOfLinkOf(m_list.at(index));
            if (before >= 0)
                m_list.itemAt(index).insert(DataManagerItemFavorite, listed.at(before).value(DataManagerItemFavorite, false));
        }
        sortSaveAndTell();
    });
}

QVariantMap RSSManager::newsItem(const QVariantMap& parsed) const
{
    QVariantMap item = parsed;
    item.insert(DataManagerItemPubDate, publicationDate(parsed));
    const auto copy = [&](const QString& from, const QString& to) {
        const auto it = parsed.constFind(from);
        if (it != parsed.cend())
            item.insert(to, *it);
    };
    copy(kItemTitle, DataManagerItemTitle);
    // The parser never fills the image address key; the media:content picture
    // is the item's picture when the feed has one.
    copy(kRSSParserItemImage, DataManagerItemImage);
    copy(kRSSParserItemImageURL, DataManagerItemImage);
    copy(kItemDescription, DataManagerItemDescription);
    copy(kItemLink, DataManagerItemLink);
    // A picture enclosure of any image type; feeds send PNG, GIF and WebP ones too.
    const bool pictureEnclosure = parsed.value(kRSSParserEnclosureType).toString().startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
    if (pictureEnclosure)
        copy(kRSSParserEnclosureURL, DataManagerEnclosureURL);
    // Without either, the first media:thumbnail is the row's picture.
    if (!item.contains(DataManagerItemImage) && !pictureEnclosure) {
        const QVariantList thumbnails = parsed.value(kRSSParserItemThumbnail).toList();
        const QString url = thumbnails.isEmpty() ? QString() : thumbnails.first().toMap().value(QStringLiteral("url")).toString();
        if (!url.isEmpty())
            item.insert(DataManagerItemImage, url);
    }
    item.insert(DataManagerItemFavorite, false);
    return item;
}

void RSSManager::addOrUpdate(const QVariantMap& item)
{
    // The date is the later entry's, read by the same rule as at conversion.
    if (QVariantMap* listed = mergeByLink(item, updatedKeys))
        listed->insert(DataManagerItemPubDate, publicationDate(item));
}

void RSSManager::markNewsAsFavorite(bool favorite, const QString& url)
{
    const qsizetype index = m_list.indexOfLink(url);
    if (index >= 0)
        m_list.itemAt(index).insert(DataManagerItemFavorite, favorite);
    save();
}
