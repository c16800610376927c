#pragma once

#include "Store/StoreProductOptionItem.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// A group of options offered with a product, holding its items in the order read.
// Entities are held through StoreProductOptionSetPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreProductOptionSet {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    const std::optional<QString>& descriptionText() const { return m_descriptionText; }
    void setDescriptionText(std::optional<QString> value) { m_descriptionText = std::move(value); }
    qint32 selectionType() const { return m_selectionType; }
    void setSelectionType(qint32 value) { m_selectionType = value; }
    const std::optional<QList<StoreProductOptionItemPtr>>& optionItems() const { return m_optionItems; }
    void setOptionItems(std::optional<QList<StoreProductOptionItemPtr>> value) { m_optionItems = std::move(value); }

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_name;
    std::optional<QString> m_descriptionText;
    qint32 m_selectionType = 0;
    std::optional<QList<StoreProductOptionItemPtr>> m_optionItems;
};

using StoreProductOptionSetPtr = std::shared_ptr<StoreProductOptionSet>;
