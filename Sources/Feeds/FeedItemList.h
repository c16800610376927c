#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The item dictionaries of a feed manager, in list order, with an index by
// DataManagerItemLink so that merging a fetch into a long list stays linear.
// The index always gives the first item of a link in list order, as a scan
// from the front would. Only text links are indexed: an item without one
// matches nothing.
class FeedItemList {
public:
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const QVariantMap& at(qsizetype index) const { return m_items.at(index); }
    // For updates in place; the item's link must stay as it is.
    QVariantMap& itemAt(qsizetype index) { return m_items[index]; }

    // Position of the first item with that link; -1 when none has it.
    qsizetype indexOfLink(const QString& link) const;
    // Position of the first item with the given item's link; -1 when the
    // given item has no text link or no item has it.
    qsizetype indexOfLinkOf(const QVariantMap& item) const;

    void append(const QVariantMap& item);
    void clear();

    // Newest first by the date under `key`; items without a date go last.
    // Stable: items of equal dates keep their order.
    void sortByDateDescending(const QString& key);

    // Keeps the first count items.
    void truncate(qsizetype count);

    QVariantList toList() const;
    // Entries that are no dictionaries are left out.
    void setList(const QVariantList& items);

private:
    void rebuildIndex();

    QList<QVariantMap> m_items;
    QHash<QString, qsizetype> m_firstByLink;
};
