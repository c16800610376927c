#pragma once

#include "Store/StoreProductOptionSet.h"

#include <QByteArray>
#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <memory>
#include <optional>

class ParseFile; // a stored file of the Parse client

// One product of the catalog (a "record" of the shop back ends). Created empty:
// price and positions 0, flags off, texts, data, lists and the stored file
// absent; optionSets() is absent, not empty, until someone gives it a list.
// The product names its category only by the text categoryId().
// Entities are held through StoreProductPtr: the shop, its editors and its
// previews share one object and edit it in place. A copy of a product costs a
// count, its fields shared until one side changes: a save takes a copy of
// every product on the window's thread at once, and its worker reads copies
// that later edits leave alone.
class StoreProduct {
public:
    StoreProduct();

    const std::optional<QString>& objectId() const { return d->objectId; }
    void setObjectId(std::optional<QString> value) { d->objectId = std::move(value); }
    bool active() const { return d->active; }
    void setActive(bool value) { d->active = value; }
    const std::optional<QString>& categoryId() const { return d->categoryId; }
    void setCategoryId(std::optional<QString> value) { d->categoryId = std::move(value); }
    qint32 index() const { return d->index; }
    void setIndex(qint32 value) { d->index = value; }
    qint32 indexInCategory() const { return d->indexInCategory; }
    void setIndexInCategory(qint32 value) { d->indexInCategory = value; }
    bool isMenu() const { return d->isMenu; }
    void setIsMenu(bool value) { d->isMenu = value; }
    const std::optional<QString>& name() const { return d->name; }
    void setName(std::optional<QString> value) { d->name = std::move(value); }
    const std::optional<QString>& subTitle() const { return d->subTitle; }
    void setSubTitle(std::optional<QString> value) { d->subTitle = std::move(value); }
    const std::optional<QString>& descriptionText() const { return d->descriptionText; }
    void setDescriptionText(std::optional<QString> value) { d->descriptionText = std::move(value); }
    const std::optional<QString>& descriptionHTML() const { return d->descriptionHTML; }
    void setDescriptionHTML(std::optional<QString> value) { d->descriptionHTML = std::move(value); }
    const std::optional<QString>& descriptionRTFD() const { return d->descriptionRTFD; }
    void setDescriptionRTFD(std::optional<QString> value) { d->descriptionRTFD = std::move(value); }
    const std::optional<QByteArray>& descriptionData() const { return d->descriptionData; }
    void setDescriptionData(std::optional<QByteArray> value) { d->descriptionData = std::move(value); }
    const std::optional<QString>& imageURL() const { return d->imageURL; }
    void setImageURL(std::optional<QString> value) { d->imageURL = std::move(value); }
    const std::optional<QString>& imageName() const { return d->imageName; }
    void setImageName(std::optional<QString> value) { d->imageName = std::move(value); }
    qint32 unitPrice() const { return d->unitPrice; }
    void setUnitPrice(qint32 value) { d->unitPrice = value; }
    qint32 unitTax() const { return d->unitTax; }
    void setUnitTax(qint32 value) { d->unitTax = value; }
    qint32 taxRate() const { return d->taxRate; }
    void setTaxRate(qint32 value) { d->taxRate = value; }
    const std::optional<QList<StoreProductOptionSetPtr>>& optionSets() const { return d->optionSets; }
    void setOptionSets(std::optional<QList<StoreProductOptionSetPtr>> value) { d->optionSets = std::move(value); }
    const std::optional<QString>& ovId() const { return d->ovId; }
    void setOvId(std::optional<QString> value) { d->ovId = std::move(value); }
    const std::optional<QByteArray>& imageData() const { return d->imageData; }
    void setImageData(std::optional<QByteArray> value) { d->imageData = std::move(value); }
    const std::optional<QString>& imagePath() const { return d->imagePath; }
    void setImagePath(std::optional<QString> value) { d->imagePath = std::move(value); }
    const std::optional<QString>& checksum() const { return d->checksum; }
    void setChecksum(std::optional<QString> value) { d->checksum = std::move(value); }
    const std::shared_ptr<ParseFile>& imageFile() const { return d->imageFile; }
    void setImageFile(std::shared_ptr<ParseFile> value) { d->imageFile = std::move(value); }

private:
    // Copies share one set of fields; the first change through one of them
    // gives it its own.
    struct Fields : QSharedData {
        std::optional<QString> objectId;
        bool active = false;
        std::optional<QString> categoryId;
        qint32 index = 0;
        qint32 indexInCategory = 0;
        bool isMenu = false;
        std::optional<QString> name;
        std::optional<QString> subTitle;
        std::optional<QString> descriptionText;
        std::optional<QString> descriptionHTML;
        std::optional<QString> descriptionRTFD;
        std::optional<QByteArray> descriptionData;
        std::optional<QString> imageURL;
        std::optional<QString> imageName;
        qint32 unitPrice = 0;
        qint32 unitTax = 0;
        qint32 taxRate = 0;
        std::optional<QList<StoreProductOptionSetPtr>> optionSets;
        std::optional<QString> ovId;
        std::optional<QByteArray> imageData;
        std::optional<QString> imagePath;
        std::optional<QString> checksum;
        std::shared_ptr<ParseFile> imageFile;
    };
    QSharedDataPointer<Fields> d;
};

inline StoreProduct::StoreProduct()
    : d(new Fields)
{
}

using StoreProductPtr = std::shared_ptr<StoreProduct>;
