#pragma once

#include "Store/StoreProductOptionSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ParseFile; // a stored file of the Parse client

// One product of the catalog (a "record" of the shop back ends). Created empty:
// price and positions 0, flags off, texts, data, lists and the stored file
// absent; optionSets() is absent, not empty, until someone gives it a list.
// The product names its category only by the text categoryId().
// Entities are held through StoreProductPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreProduct {
public:
    const std::optional<QString>& objectId() const { return m_objectId; }
    void setObjectId(std::optional<QString> value) { m_objectId = std::move(value); }
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    const std::optional<QString>& categoryId() const { return m_categoryId; }
    void setCategoryId(std::optional<QString> value) { m_categoryId = std::move(value); }
    qint32 index() const { return m_index; }
    void setIndex(qint32 value) { m_index = value; }
    qint32 indexInCategory() const { return m_indexInCategory; }
    void setIndexInCategory(qint32 value) { m_indexInCategory = value; }
    bool isMenu() const { return m_isMenu; }
    void setIsMenu(bool value) { m_isMenu = value; }
    const std::optional<QString>& name() const { return m_name; }
    void setName(std::optional<QString> value) { m_name = std::move(value); }
    const std::optional<QString>& subTitle() const { return m_subTitle; }
    void setSubTitle(std::optional<QString> value) { m_subTitle = std::move(value); }
    const std::optional<QString>& descriptionText() const { return m_descriptionText; }
    void setDescriptionText(std::optional<QString> value) { m_descriptionText = std::move(value); }
    const std::optional<QString>& descriptionHTML() const { return m_descriptionHTML; }
    void setDescriptionHTML(std::optional<QString> value) { m_descriptionHTML = std::move(value); }
    const std::optional<QString>& descriptionRTFD() const { return m_descriptionRTFD; }
    void setDescriptionRTFD(std::optional<QString> value) { m_descriptionRTFD = std::move(value); }
    const std::optional<QByteArray>& descriptionData() const { return m_descriptionData; }
    void setDescriptionData(std::optional<QByteArray> value) { m_descriptionData = std::move(value); }
    const std::optional<QString>& imageURL() const { return m_imageURL; }
    void setImageURL(std::optional<QString> value) { m_imageURL = std::move(value); }
    const std::optional<QString>& imageName() const { return m_imageName; }
    void setImageName(std::optional<QString> value) { m_imageName = std::move(value); }
    qint32 unitPrice() const { return m_unitPrice; }
    void setUnitPrice(qint32 value) { m_unitPrice = value; }
    qint32 unitTax() const { return m_unitTax; }
    void setUnitTax(qint32 value) { m_unitTax = value; }
    qint32 taxRate() const { return m_taxRate; }
    void setTaxRate(qint32 value) { m_taxRate = value; }
    const std::optional<QList<StoreProductOptionSetPtr>>& optionSets() const { return m_optionSets; }
    void setOptionSets(std::optional<QList<StoreProductOptionSetPtr>> value) { m_optionSets = std::move(value); }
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
    bool m_active = false;
    std::optional<QString> m_categoryId;
    qint32 m_index = 0;
    qint32 m_indexInCategory = 0;
    bool m_isMenu = false;
    std::optional<QString> m_name;
    std::optional<QString> m_subTitle;
    std::optional<QString> m_descriptionText;
    std::optional<QString> m_descriptionHTML;
    std::optional<QString> m_descriptionRTFD;
    std::optional<QByteArray> m_descriptionData;
    std::optional<QString> m_imageURL;
    std::optional<QString> m_imageName;
    qint32 m_unitPrice = 0;
    qint32 m_unitTax = 0;
    qint32 m_taxRate = 0;
    std::optional<QList<StoreProductOptionSetPtr>> m_optionSets;
    std::optional<QString> m_ovId;
    std::optional<QByteArray> m_imageData;
    std::optional<QString> m_imagePath;
    std::optional<QString> m_checksum;
    std::shared_ptr<ParseFile> m_imageFile;
};

using StoreProductPtr = std::shared_ptr<StoreProduct>;
