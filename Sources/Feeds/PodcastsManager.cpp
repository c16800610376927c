#include "Feeds/PodcastsManager.h"

#include "Extensions/GetHTTPFile.h"
#include "Extensions/StringExtensions.h"
#include "Feeds/FeedManager.h"
#include "Feeds/RSSParser.h"
#include "Feeds/ServiceRequest.h"
#include "Platform/CacheName.h"
#include "Platform/Log.h"
#include "Platform/PathComponent.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace {
namespace podcasts {

const QString kCacheFileName = QStringLiteral("Podcasts.plist");

// The cache file of that folder; empty without one.
QString cacheFile(const QString& folder)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kCacheFileName);
}

// The keys a later episode of the same link hands to the listed one, in this
// order; the others (the type, the favourite flag, the downloaded size) stay.
const QStringList kUpdatedKeys{DataManagerItemTitle,          DataManagerItemImage,      DataManagerItemDescription,
                               DataManagerEnclosureURL,       DataManagerEnclosureLength, DataManagerEnclosureDownloaded,
                               DataManagerItemDownloading,    DataManagerItemLink,       DataManagerItemPubDate};

// What cleaning takes out of a cached episode before looking at the files.
const QStringList kCleanedKeys{kItemGuid,
                               kItemDescription,
                               kItemPubDate,
                               kItemTitle,
                               kRSSParserEnclosureLength,
                               kRSSParserEnclosureType,
                               kRSSParserEnclosureURL,
                               DataManagerItemWaitingForDownload,
                               DataManagerItemDownloading,
                               DataManagerItemSizeDownloaded,
                               DataManagerEnclosureDownloaded};

void markDownloaded(QVariantMap& item)
{
    item.insert(DataManagerEnclosureDownloaded, true);
    item.insert(DataManagerItemDownloading, false);
}

} // namespace podcasts
}

PodcastsManager::PodcastsManager(const QString& url, const QString& cachePath, QObject* parent)
    : QObject(parent)
    , m_url(url)
    , m_cachePath(cachePath)
    , m_listed(url)
{
    load();
}

PodcastsManager::~PodcastsManager()
{
    // The transfer keeps itself alive until it ends; it must not call back into a manager that is gone.
    if (m_transfer)
        m_transfer->setDelegate(nullptr);
}

QString PodcastsManager::requestAddress(const QString& typed)
{
    const QString text = typed.trimmed();
    for (const QLatin1String scheme : {QLatin1String("feed:"), QLatin1String("itpc:"), QLatin1String("pcast:")}) {
        if (!text.startsWith(scheme, Qt::CaseInsensitive))
            continue;
        const QString rest = text.mid(scheme.size());
        // "feed:https://host/rss" wraps a whole address.
        if (rest.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            || rest.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
            return rest;
        return QLatin1String("http:") + (rest.startsWith(QLatin1String("//")) ? rest : QLatin1String("//") + rest);
    }
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (text.isEmpty() || scheme.match(text).hasMatch())
        return text;
    // A scheme that lost its "//" or its ":" makes no address to complete.
    return StringExtensions::convertURL(text).value_or(QString());
}

QString PodcastsManager::enclosureFileName(const QString& enclosureURL)
{
    const QString last = enclosureURL.section(QLatin1Char('/'), -1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return cacheNameForURL(enclosureURL) + QLatin1Char('.') + (dot < 0 ? QString() : last.mid(dot + 1));
}

bool PodcastsManager::enclosureFileExists(const QVariantMap& item) const
{
    const auto url = item.constFind(DataManagerEnclosureURL);
    if (url == item.cend())
        return false;
    const QString path = PathComponent::child(m_cachePath, enclosureFileName(url->toString()));
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void PodcastsManager::load()
{
    listCached(m_cachePath.isEmpty() ? QVariantList() : m_listed.read(podcasts::cacheFile(m_cachePath), m_url));
    m_isDownloading = false;
}

void PodcastsManager::listCached(const QVariantList& items)
{
    m_podcasts.clear();
    m_podcasts.reserve(items.size());
    for (const QVariant& item : items)
        m_podcasts.append(std::make_shared<QVariantMap>(item.toMap()));
    rebuildIndex();
    cleaning();
}

void PodcastsManager::save()
{
    if (m_cachePath.isEmpty())
        return;
    QVariantList items;
    items.reserve(m_podcasts.size());
    for (const Item& item : std::as_const(m_podcasts))
        items.append(*item);
    if (!m_listed.write(podcasts::cacheFile(m_cachePath), items))
        logLine(QStringLiteral("Projects not saved"));
}

void PodcastsManager::cleaning()
{
    for (const Item& item : std::as_const(m_podcasts)) {
        for (const QString& key : podcasts::kCleanedKeys)
            item->remove(key);
        if (enclosureFileExists(*item))
            podcasts::markDownloaded(*item);
    }
}

void PodcastsManager::reset()
{
    m_podcasts.clear();
    m_firstByLink.clear();
}

void PodcastsManager::start()
{
    // Another address's episodes go at once (for those the cache holds of
    // this one); those of this one stay listed until its answer replaces
    // them, and after a failure.
    if (const std::optional<QVariantList> cached = m_listed.leaveFor(podcasts::cacheFile(m_cachePath), m_url))
        listCached(*cached);
    HTTPRequest request;
    request.url = QUrl(requestAddress(m_url));
    request.idleTimeoutMs = m_timeoutMs;
    const BackgroundFeedParser::Answer answer = m_parser.newFetch([this, typed = m_url, asked = request.url](
                                                                      const std::optional<ParsedFeed>& feed, const Error& error) {
        if (!feed) {
            // An address that makes none fails in the client; the person is told what to type.
            if (PodcastsManagerDelegate* d = delegate())
                d->dataManager(this, ServiceRequest::typedAddressFailure(typed, asked, error));
            return;
        }
        takeFeed(*feed);
        save();
        if (PodcastsManagerDelegate* d = delegate())
            d->dataReceived(this);
    });
    m_requests.sendInstead(request, [answer](const HTTPResponse& response, const std::optional<Error>& error) {
        answer(response.body, error);
    });
}

std::optional<Error> PodcastsManager::takeFeed(const QByteArray& bytes)
{
    Error notAFeed;
    const std::optional<ParsedFeed> feed = BackgroundFeedParser::parseNow(bytes, &notAFeed);
    if (!feed)
        return notAFeed;
    takeFeed(*feed);
    return std::nullopt;
}

void PodcastsManager::takeFeed(const ParsedFeed& feed)
{
    m_podcasts.clear();
    m_firstByLink.clear();
    const QString headerImage = feed.header.value(kRSSParserHeaderImageURL).toString();
    for (const QVariant& parsed : feed.items)
        addOrUpdate(podcastItem(parsed.toMap(), headerImage));

    // Newest first; episodes of one date keep the feed's order.
    QList<std::pair<QDateTime, Item>> dated;
    dated.reserve(m_podcasts.size());
    for (const Item& item : std::as_const(m_podcasts))
        dated.append({item->value(DataManagerItemPubDate).toDateTime(), item});
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype i = 0; i < dated.size(); ++i)
        m_podcasts[i] = dated[i].second;
    rebuildIndex();
}

QVariantMap PodcastsManager::podcastItem(const QVariantMap& parsed, const QString& headerImage) const
{
    QVariantMap item;
    const auto copy = [&](const QString& from, const QString& to) {
        const auto it = parsed.constFind(from);
        if (it != parsed.cend())
            item.insert(to, *it);
    };
    copy(kItemLink, DataManagerItemLink);
    copy(kItemGuid, DataManagerItemLink);
    const auto date = parsed.constFind(kItemPubDate);
    item.insert(DataManagerItemPubDate,
                date == parsed.cend() ? QDateTime::currentDateTime() : FeedManager::dateOrNow(date->toString()));
    copy(kItemTitle, DataManagerItemTitle);
    copy(kItemDescription, DataManagerItemDescription);
    if (!parsed.contains(kRSSParserItemThumbnail) && !headerImage.isEmpty())
        item.insert(DataManagerItemImage, headerImage);
    copy(kRSSParserEnclosureURL, DataManagerEnclosureURL);
    copy(kRSSParserEnclosureLength, DataManagerEnclosureLength);
    copy(kRSSParserEnclosureType, DataManagerEnclosureType);
    item.insert(DataManagerItemFavorite, false);
    if (enclosureFileExists(item))
        podcasts::markDownloaded(item);
    return item;
}

void PodcastsManager::addOrUpdate(const QVariantMap& item)
{
    const Item listed = newsWithURL(item.value(DataManagerItemLink).toString());
    if (!listed) {
        const auto link = item.constFind(DataManagerItemLink);
        if (link != item.cend() && link->typeId() == QMetaType::QString && !link->toString().isEmpty())
            m_firstByLink.insert(link->toString(), m_podcasts.size());
        m_podcasts.append(std::make_shared<QVariantMap>(item));
        return;
    }
    for (const QString& key : podcasts::kUpdatedKeys) {
        const auto it = item.constFind(key);
        if (it != item.cend())
            listed->insert(key, *it);
    }
}

PodcastsManager::Item PodcastsManager::newsWithURL(const QString& link) const
{
    if (link.isEmpty())
        return nullptr;
    const auto it = m_firstByLink.constFind(link);
    return it == m_firstByLink.cend() ? nullptr : m_podcasts.at(*it);
}

PodcastsManager::Item PodcastsManager::podcastAtIndex(int index) const
{
    return index < 0 || index >= m_podcasts.size() ? nullptr : m_podcasts.at(index);
}

void PodcastsManager::rebuildIndex()
{
    m_firstByLink.clear();
    // From the back, so that the first episode of a link is the one kept.
    for (qsizetype i = m_podcasts.size() - 1; i >= 0; --i) {
        const auto link = m_podcasts[i]->constFind(DataManagerItemLink);
        if (link != m_podcasts[i]->cend() && link->typeId() == QMetaType::QString && !link->toString().isEmpty())
            m_firstByLink.insert(link->toString(), i);
    }
}

// --- Download queue

void PodcastsManager::addPodcastToList(const Item& item)
{
    if (!item)
        return;
    item->insert(DataManagerItemDownloading, true);
    item->insert(DataManagerItemSizeDownloaded, qint64(0));
    m_listDownloads.append(item);
    if (!m_isDownloading) {
        m_isDownloading = true;
        startDownload();
    }
}

void PodcastsManager::startDownload()
{
    if (m_listDownloads.isEmpty())
        return;
    const QString url = m_listDownloads.first()->value(DataManagerEnclosureURL).toString();
    m_transfer = GetHTTPFile::create();
    m_transfer->setDelegate(this);
    m_transfer->setTimeout(m_timeoutMs);
    // An empty path (no cache folder) makes the transfer fail, and the queue moves on.
    m_transfer->downloadAndSaveFileAtPath(PathComponent::child(m_cachePath, enclosureFileName(url)), url);
}

void PodcastsManager::downloadNextPodcast()
{
    if (PodcastsManagerDelegate* d = delegate())
        d->refresh();
    if (!m_listDownloads.isEmpty())
        m_listDownloads.removeFirst();
    if (m_listDownloads.isEmpty()) {
        m_isDownloading = false;
        m_transfer.reset();
        return;
    }
    startDownload();
}

void PodcastsManager::getHTTPFileDidReceiveDataSize(GetHTTPFile* file, qint64 size)
{
    if (file != m_transfer.get() || m_listDownloads.isEmpty())
        return;
    QVariantMap& item = *m_listDownloads.first();
    item.insert(DataManagerItemSizeDownloaded, item.value(DataManagerItemSizeDownloaded).toLongLong() + size);
    if (PodcastsManagerDelegate* d = delegate())
        d->refresh();
}

void PodcastsManager::fileDownloaded(GetHTTPFile* file)
{
    if (file != m_transfer.get() || m_listDownloads.isEmpty())
        return;
    podcasts::markDownloaded(*m_listDownloads.first());
    downloadNextPodcast();
}

void PodcastsManager::getHTTPFile(GetHTTPFile* file, const Error&)
{
    if (file != m_transfer.get())
        return;
    downloadNextPodcast();
}
