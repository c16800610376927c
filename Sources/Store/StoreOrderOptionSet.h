#pragma once

#include "Store/StoreOrderOptionItem.h"

#include <QList>
#include <QString>
#include <optional>

// The options chosen in one option set of an order line or menu component.
// An absent option list differs from an empty one (the order reader makes
// both), hence the optional.
class StoreOrderOptionSet {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    const std::optional<QList<StoreOrderOptionItem>>& optionItems() const { return m_optionItems; }
    void setOptionItems(std::optional<QList<StoreOrderOptionItem>> value) { m_optionItems = std::move(value); }

    // "(Sauce : Ketchup + Mayo) ", with its trailing blank; empty without options.
    QString generateOptionsString() const;

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_name;
    std::optional<QList<StoreOrderOptionItem>> m_optionItems;
};
