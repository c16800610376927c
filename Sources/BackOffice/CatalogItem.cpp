#include "BackOffice/CatalogItem.h"

#include "Feeds/DataManagerKeys.h"

const QString CatalogItem::itemsKey = QStringLiteral("Items");

CatalogItemPtr CatalogItem::fromDictionary(const QVariantMap& dictionary)
{
    auto item = std::make_shared<CatalogItem>();
    item->setValues(dictionary);
    return item;
}

CatalogItemPtr CatalogItem::makeCategory(const QString& title, const QString& uuid)
{
    auto item = std::make_shared<CatalogItem>();
    item->m_values.insert(DataManagerItemTitle, title);
    item->m_values.insert(DataManagerItemUUID, uuid);
    item->m_hasItems = true;
    return item;
}

QVariantMap CatalogItem::dictionary() const
{
    if (!m_hasItems)
        return m_values;
    QVariantMap dictionary = m_values;
    QVariantList children;
    children.reserve(m_items.size());
    for (const CatalogItemPtr& child : m_items)
        children.append(child->dictionary());
    dictionary.insert(itemsKey, children);
    return dictionary;
}

QString CatalogItem::uuid() const
{
    return m_values.value(DataManagerItemUUID).toString();
}

void CatalogItem::setUUID(const QString& uuid)
{
    m_values.insert(DataManagerItemUUID, uuid);
}

QString CatalogItem::title() const
{
    return m_values.value(DataManagerItemTitle).toString();
}

void CatalogItem::setValue(const QString& key, const QVariant& value)
{
    if (key == itemsKey) {
        setValues([&] {
            QVariantMap all = m_values;
            all.insert(itemsKey, value);
            return all;
        }());
        return;
    }
    m_values.insert(key, value);
}

void CatalogItem::setValues(const QVariantMap& values)
{
    m_values = values;
    m_items.clear();
    m_hasItems = false;
    const auto children = m_values.constFind(itemsKey);
    if (children == m_values.cend() || children->typeId() != QMetaType::QVariantList)
        return;
    const QVariantList list = children->toList();
    m_values.remove(itemsKey);
    m_hasItems = true;
    m_items.reserve(list.size());
    for (const QVariant& child : list) {
        if (child.typeId() == QMetaType::QVariantMap)
            m_items.append(fromDictionary(child.toMap()));
    }
}

CatalogItemList& CatalogItem::liveItems()
{
    m_hasItems = true;
    return m_items;
}
