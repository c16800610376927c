#include "Feeds/FeedManager.h"

#include "Extensions/DateOrvalis.h"
#include "Feeds/FeedCache.h"
#include "Platform/Log.h"

#include <QDir>

FeedManager::FeedManager(const QString& cacheFileName, const QString& saveFailedLine, const QString& cachePath,
                         QObject* parent)
    : DataManager(parent)
    , m_cacheFileName(cacheFileName)
    , m_saveFailedLine(saveFailedLine)
    , m_cachePath(cachePath)
{
}

FeedManager::~FeedManager() = default;

void FeedManager::load()
{
    m_list.clear();
    if (m_cachePath.isEmpty())
        return;
    const QVariantList items = readCache(cacheFile());
    QVariantList kept;
    kept.reserve(items.size());
    for (const QVariant& item : items) {
        if (keepsCachedItem(item.toMap()))
            kept.append(item);
    }
    m_list.setList(kept);
}

QString FeedManager::cacheFile() const
{
    return m_cachePath.isEmpty() ? QString() : QDir(m_cachePath).filePath(m_cacheFileName);
}

bool FeedManager::keepsCachedItem(const QVariantMap&) const
{
    return true;
}

QVariantList FeedManager::readCache(const QString& path)
{
    return FeedCache::readItems(path);
}

bool FeedManager::writeCache(const QString& path, const QVariantList& items)
{
    return FeedCache::writeItems(path, items);
}

void FeedManager::save()
{
    if (m_cachePath.isEmpty())
        return;
    if (!writeCache(cacheFile(), m_list.toList()))
        logLine(m_saveFailedLine);
}

void FeedManager::reset()
{
    m_list.clear();
}

int FeedManager::numberOfItemsInDataManager() const
{
    return int(m_list.size());
}

std::optional<QVariantMap> FeedManager::itemSourceAtIndex(int index) const
{
    if (index < 0 || index >= m_list.size())
        return std::nullopt;
    return m_list.at(index);
}

std::optional<QVariantMap> FeedManager::newsWithURL(const QString& link) const
{
    const qsizetype index = m_list.indexOfLink(link);
    if (index < 0)
        return std::nullopt;
    return m_list.at(index);
}

HTTPRequest FeedManager::asGet(HTTPRequest request) const
{
    request.method = "GET";
    request.idleTimeoutMs = m_timeoutMs;
    return request;
}

HTTPClient::Completion FeedManager::handingOver(Answer answer)
{
    return [answer = std::move(answer)](const HTTPResponse& response, const std::optional<Error>& error) {
        answer(error ? QByteArray() : response.body, error);
    };
}

void FeedManager::fetch(HTTPRequest request, Answer answer)
{
    m_requests.send(asGet(std::move(request)), handingOver(std::move(answer)));
}

void FeedManager::fetchFeed(HTTPRequest request, BackgroundFeedParser::Completion answer)
{
    m_requests.sendInstead(asGet(std::move(request)), handingOver(m_parser.newFetch(std::move(answer))));
}

std::optional<QVariantList> FeedManager::parseFeed(const QByteArray& bytes, Error* error)
{
    std::optional<ParsedFeed> feed = BackgroundFeedParser::parseNow(bytes, error);
    if (!feed)
        return std::nullopt;
    return std::move(feed->items);
}

QDateTime FeedManager::dateOrNow(const QString& text)
{
    const QDateTime date = DateOrvalis::convertDate(text);
    return date.isValid() ? date : QDateTime::currentDateTime();
}

QVariantMap* FeedManager::mergeByLink(const QVariantMap& item, const QStringList& updatedKeys)
{
    const qsizetype index = m_list.indexOfLinkOf(item);
    if (index < 0) {
        m_list.append(item);
        return nullptr;
    }
    QVariantMap& listed = m_list.itemAt(index);
    for (const QString& key : updatedKeys) {
        const auto it = item.constFind(key);
        if (it != item.cend())
            listed.insert(key, *it);
    }
    return &listed;
}

void FeedManager::sortSaveAndTell()
{
    m_list.sortByDateDescending(DataManagerItemPubDate);
    // What the cache would drop is not kept in memory either.
    m_list.truncate(FeedCache::MaxItems);
    save();
    tellDataReceived();
}
