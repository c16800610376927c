#include "Feeds/FeedCache.h"

#include "Platform/PropertyList.h"

QVariantMap FeedCache::readRoot(const QString& path)
{
    const std::optional<QVariant> root = PropertyList::read(path);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return {};
    return root->toMap();
}

QVariantList FeedCache::readItems(const QString& path, const QString& key)
{
    return itemsOf(readRoot(path), key);
}

QVariantList FeedCache::itemsOf(const QVariantMap& root, const QString& key)
{
    const QVariant value = root.value(key);
    if (value.typeId() != QMetaType::QVariantList)
        return {};
    QVariantList items = value.toList();
    items.removeIf([](const QVariant& item) { return item.typeId() != QMetaType::QVariantMap; });
    return items;
}

bool FeedCache::writeRoot(const QString& path, const QVariantMap& root)
{
    return PropertyList::write(root, path);
}

bool FeedCache::writeItems(const QString& path, const QVariantList& items, const QString& key)
{
    return writeRoot(path, QVariantMap{{key, items.mid(0, MaxItems)}});
}
