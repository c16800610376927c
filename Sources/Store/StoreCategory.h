#pragma once

#include "Store/StoreMenuSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ParseFile; // a stored file of the Parse client

// One category of the catalog, or a menu when isMenu() is on. Created empty:
// texts, data, lists and the stored file absent, numbers 0, flags off. Absent
// and empty texts differ (forms send an empty text, never an absent one).
// Entities are held through StoreCategoryPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreCategory {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    const std::optional<QString>& categoryId() const { return m_categoryId; }
    void setCategoryId(std::optional<QString> value) { m_categoryId = std::move(value); }
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    qint32 index() const { return m_index; }
    void setIndex(qint32 value) { m_index = value; }
    const std::optional<QString>& customCategory() const { return m_customCategory; }
    void setCustomCategory(std::optional<QString> value) { m_customCategory = std::move(value); }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    const std::optional<QString>& subTitle() const { return m_subTitle; }
    void setSubTitle(std::optional<QString> value) { m_subTitle = std::move(value); }
    const std::optional<QString>& imageURL() const { return m_imageURL; }
    void setImageURL(std::optional<QString> value) { m_imageURL = std::move(value); }
    const std::optional<QString>& imageName() const { return m_imageName; }
    void setImageName(std::optional<QString> value) { m_imageName = std::move(value); }
    const std::optional<QString>& descriptionText() const { return m_descriptionText; }
    void setDescriptionText(std::optional<QString> value) { m_descriptionText = std::move(value); }
    bool isMenu() const { return m_isMenu; }
    void setIsMenu(bool value) { m_isMenu = value; }
    const std::optional<QList<StoreMenuSetPtr>>& menuSets() const { return m_menuSets; }
    void setMenuSets(std::optional<QList<StoreMenuSetPtr>> value) { m_menuSets = std::move(value); }
    qint32 unitPrice() const { return m_unitPrice; }
    void setUnitPrice(qint32 value) { m_unitPrice = value; }
    qint32 unitTaxes() const { return m_unitTaxes; }
    void setUnitTaxes(qint32 value) { m_unitTaxes = value; }
    qint32 taxRate() const { return m_taxRate; }
    void setTaxRate(qint32 value) { m_taxRate = value; }
    const std::optional<QString>& ovId() const { return m_ovId; }
    void setOvId(std::optional<QString> value) { m_ovId = std::move(value); }
    const std::optional<QByteArray>& imageData() const { return m_imageData; }
    void setImageData(std::optional<QByteArray> value) { m_imageData = std::move(value); }
    const std::optional<QString>& imagePath() const { return m_imagePath; }
    void setImagePath(std::optional<QString> value) { m_imagePath = std::move(value); }
    const std::optional<QString>& checksum() const { return m_checksum; }
    void setChecksum(std::optional<QString> value) { m_checksum = std::move(value); }
    const std::shared_ptr<ParseFile>& imageFile() const { return m_imageFile; }
    void setImageFile(std::shared_ptr<ParseFile> value) { m_imageFile = std::move(value); }

private:
    std::optional<QString> m_objectId;
    std::optional<QString> m_categoryId;
    bool m_active = false;
    qint32 m_index = 0;
    std::optional<QString> m_customCategory;
    std::optional<QString> m_name;
    std::optional<QString> m_subTitle;
    std::optional<QString> m_imageURL;
    std::optional<QString> m_imageName;
    std::optional<QString> m_descriptionText;
    bool m_isMenu = false;
    std::optional<QList<StoreMenuSetPtr>> m_menuSets;
    qint32 m_unitPrice = 0;
    qint32 m_unitTaxes = 0;
    qint32 m_taxRate = 0;
    std::optional<QString> m_ovId;
    std::optional<QByteArray> m_imageData;
    std::optional<QString> m_imagePath;
    std::optional<QString> m_checksum;
    std::shared_ptr<ParseFile> m_imageFile;
};

using StoreCategoryPtr = std::shared_ptr<StoreCategory>;
