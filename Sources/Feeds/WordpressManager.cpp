#include "Feeds/WordpressManager.h"

#include "Feeds/FeedCache.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"

#include <QDir>
#include <QPointer>

WordpressManager::WordpressManager(QObject* parent)
    : DataManager(parent)
{
}

WordpressManager::WordpressManager(const QString& url, const QString& category,
                                   const QString& cachePath, QObject* parent)
    : DataManager(parent)
    , m_url(url)
    , m_category(category)
    , m_cachePath(cachePath)
{
    load();
}

Error WordpressManager::notAvailableError()
{
    return {NotAvailableErrorDomain, NotAvailableCode,
            QStringLiteral("WordPress posts cannot be fetched in this application.")};
}

QString WordpressManager::filePath() const
{
    return QDir(m_cachePath).filePath(QStringLiteral("Wordpress.plist"));
}

void WordpressManager::load()
{
    if (!m_url.isEmpty())
        m_news = FeedCache::readItems(filePath());
}

void WordpressManager::save()
{
    if (m_url.isEmpty()) {
        logLine(QStringLiteral("No url, no saved items in WordpressManager"));
        return;
    }
    // The raw root writer: the cache keeps every item the module added.
    if (!FeedCache::writeRoot(filePath(), {{QStringLiteral("items"), m_news}}))
        logLine(QStringLiteral("Items not saved in WordpressManager"));
}

void WordpressManager::reset()
{
    m_news.clear();
}

void WordpressManager::start()
{
    reportNotAvailable();
}

void WordpressManager::startWithCategoryName(const QString& category)
{
    Q_UNUSED(category);
    reportNotAvailable();
}

void WordpressManager::startWithPostID(int postId)
{
    Q_UNUSED(postId);
    reportNotAvailable();
}

void WordpressManager::getCategories()
{
    reportCategoriesNotAvailable();
}

// Later turn: the module finishes setting itself up before it hears back.
void WordpressManager::reportNotAvailable()
{
    QPointer<WordpressManager> self(this);
    MainThread::post([self] {
        if (self)
            self->tellFailed(notAvailableError());
    });
}

void WordpressManager::reportCategoriesNotAvailable()
{
    QPointer<WordpressManager> self(this);
    MainThread::post([self] {
        if (!self)
            return;
        if (DataManagerDelegate* d = self->delegate())
            d->dataManagerCategoriesFailed(self, notAvailableError());
    });
}

int WordpressManager::numberOfItemsInDataManager() const
{
    return int(m_news.size());
}

std::optional<QVariantMap> WordpressManager::itemSourceAtIndex(int index) const
{
    return itemAt(m_news, index);
}

int WordpressManager::indexOfNewsWithURL(const QString& link) const
{
    if (link.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_news.size(); ++i) {
        const QVariantMap item = m_news.at(i).toMap();
        const auto found = item.constFind(DataManagerItemLink);
        if (found != item.constEnd() && found->toString() == link)
            return int(i);
    }
    return -1;
}

std::optional<QVariantMap> WordpressManager::newsWithURL(const QString& link) const
{
    const int index = indexOfNewsWithURL(link);
    if (index < 0)
        return std::nullopt;
    return m_news.at(index).toMap();
}

void WordpressManager::addOrUpdate(const QVariantMap& item)
{
    if (indexOfNewsWithURL(item.value(DataManagerItemLink).toString()) < 0)
        m_news.append(item);
}

void WordpressManager::markNewsAsFavorite(bool favorite, const QString& link)
{
    const int index = indexOfNewsWithURL(link);
    if (index >= 0) {
        QVariantMap item = m_news.at(index).toMap();
        item.insert(DataManagerItemFavorite, favorite);
        m_news[index] = item;
    }
    save();
}
