#include "Feeds/FeedItemList.h"

#include "Feeds/DataManagerKeys.h"

#include <QDateTime>
#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// The link of an item when it is a text; a null string otherwise.
QString linkOf(const QVariantMap& item)
{
    const auto it = item.constFind(DataManagerItemLink);
    if (it == item.cend() || it->typeId() != QMetaType::QString)
        return {};
    return it->toString();
}

}

qsizetype FeedItemList::indexOfLink(const QString& link) const
{
    if (link.isNull())
        return -1;
    return m_firstByLink.value(link, -1);
}

qsizetype FeedItemList::indexOfLinkOf(const QVariantMap& item) const
{
    return indexOfLink(linkOf(item));
}

void FeedItemList::append(const QVariantMap& item)
{
    const QString link = linkOf(item);
    if (!link.isNull() && !m_firstByLink.contains(link))
        m_firstByLink.insert(link, m_items.size());
    m_items.append(item);
}

void FeedItemList::clear()
{
    m_items.clear();
    m_firstByLink.clear();
}

void FeedItemList::sortByDateDescending(const QString& key)
{
    // The dates are read once, not at every comparison.
    constexpr qint64 noDate = std::numeric_limits<qint64>::min();
    std::vector<qint64> dates;
    dates.reserve(size_t(m_items.size()));
    for (const QVariantMap& item : std::as_const(m_items)) {
        const QDateTime date = item.value(key).toDateTime();
        dates.push_back(date.isValid() ? date.toMSecsSinceEpoch() : noDate);
    }
    std::vector<qsizetype> order(dates.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return dates[a] > dates[b]; });

    QList<QVariantMap> sorted;
    sorted.reserve(m_items.size());
    for (const qsizetype index : order)
        sorted.append(std::move(m_items[index]));
    m_items = std::move(sorted);
    rebuildIndex();
}

QVariantList FeedItemList::toList() const
{
    QVariantList list;
    list.reserve(m_items.size());
    for (const QVariantMap& item : m_items)
        list.append(item);
    return list;
}

void FeedItemList::setList(const QVariantList& items)
{
    m_items.clear();
    m_items.reserve(items.size());
    for (const QVariant& item : items) {
        if (item.typeId() == QMetaType::QVariantMap)
            m_items.append(item.toMap());
    }
    rebuildIndex();
}

void FeedItemList::truncate(qsizetype count)
{
    if (count >= m_items.size())
        return;
    m_items.resize(qMax<qsizetype>(0, count));
    rebuildIndex();
}

void FeedItemList::rebuildIndex()
{
    m_firstByLink.clear();
    m_firstByLink.reserve(m_items.size());
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const QString link = linkOf(m_items.at(i));
        if (!link.isNull() && !m_firstByLink.contains(link))
            m_firstByLink.insert(link, i);
    }
}
