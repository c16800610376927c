#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

class CatalogItem;
using CatalogItemPtr = std::shared_ptr<CatalogItem>;
using CatalogItemList = QList<CatalogItemPtr>;

// One entry of a catalog table: a category or a record, told apart by its
// UUID alone ("Category…" is a category). The editors, the browser and the
// preview share these objects and change them in place, so an item is always
// held through a CatalogItemPtr: the same record can stand both in the
// table's tree and in its index of records.
//
// An item's dictionary is its values plus, for an item that has one, its
// children under "Items" (categories and records mixed, in display order).
class CatalogItem {
public:
    // A new item holding these values; "Items", when it is a list, becomes
    // its children (entries that are no dictionary are not items and are
    // dropped), any other "Items" value stays a plain value.
    static CatalogItemPtr fromDictionary(const QVariantMap& dictionary);
    // A category: the title, a UUID and an empty list of children.
    static CatalogItemPtr makeCategory(const QString& title, const QString& uuid);

    // The whole item as the file holds it, children included.
    QVariantMap dictionary() const;

    QString uuid() const;
    void setUUID(const QString& uuid);
    QString title() const;
    bool isCategory() const { return uuid().startsWith(QLatin1String("Category")); }

    QVariant value(const QString& key) const { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value);
    void removeValue(const QString& key) { m_values.remove(key); }
    // Every key but "Items".
    const QVariantMap& values() const { return m_values; }
    void setValues(const QVariantMap& values);

    // Whether the item holds a list of children (an empty one counts).
    bool hasItems() const { return m_hasItems; }
    const CatalogItemList& items() const { return m_items; }
    // The live list of children, to change in place; asking for it gives the
    // item a list when it had none.
    CatalogItemList& liveItems();

    static const QString itemsKey;

private:
    QVariantMap m_values;
    CatalogItemList m_items;
    bool m_hasItems = false;
};
