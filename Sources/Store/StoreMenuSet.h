#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// One choice group of a menu: the products a customer picks from, named by
// object id only. Created empty; every text and list absent.
// Entities are held through StoreMenuSetPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreMenuSet {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    const std::optional<QString>& descriptionText() const { return m_descriptionText; }
    void setDescriptionText(std::optional<QString> value) { m_descriptionText = std::move(value); }
    const std::optional<QStringList>& productItems() const { return m_productItems; }
    void setProductItems(std::optional<QStringList> value) { m_productItems = std::move(value); }

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_name;
    std::optional<QString> m_descriptionText;
    std::optional<QStringList> m_productItems;
};

using StoreMenuSetPtr = std::shared_ptr<StoreMenuSet>;
