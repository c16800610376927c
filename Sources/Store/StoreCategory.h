#pragma once

#include "Store/StoreMenuSet.h"

#include <QByteArray>
#include <QList>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <memory>
#include <optional>

class ParseFile; // a stored file of the Parse client

// One category of the catalog, or a menu when isMenu() is on. Created empty:
// texts, data, lists and the stored file absent, numbers 0, flags off. Absent
// and empty texts differ (forms send an empty text, never an absent one).
// Entities are held through StoreCategoryPtr: the shop, its editors and its
// previews share one object and edit it in place. A copy costs a count, its
// fields shared until one side changes (see StoreProduct).
class StoreCategory {
public:
    StoreCategory();

    const std::optional<QString>& objectId() const { return d->objectId; }
    void setObjectId(std::optional<QString> value) { d->objectId = std::move(value); }
    const std::optional<QString>& categoryId() const { return d->categoryId; }
    void setCategoryId(std::optional<QString> value) { d->categoryId = std::move(value); }
    bool active() const { return d->active; }
    void setActive(bool value) { d->active = value; }
    qint32 index() const { return d->index; }
    void setIndex(qint32 value) { d->index = value; }
    const std::optional<QString>& customCategory() const { return d->customCategory; }
    void setCustomCategory(std::optional<QString> value) { d->customCategory = std::move(value); }
    const std::optional<QString>& name() const { return d->name; }
    void setName(std::optional<QString> value) { d->name = std::move(value); }
    const std::optional<QString>& subTitle() const { return d->subTitle; }
    void setSubTitle(std::optional<QString> value) { d->subTitle = std::move(value); }
    const std::optional<QString>& imageURL() const { return d->imageURL; }
    void setImageURL(std::optional<QString> value) { d->imageURL = std::move(value); }
    const std::optional<QString>& imageName() const { return d->imageName; }
    void setImageName(std::optional<QString> value) { d->imageName = std::move(value); }
    const std::optional<QString>& descriptionText() const { return d->descriptionText; }
    void setDescriptionText(std::optional<QString> value) { d->descriptionText = std::move(value); }
    bool isMenu() const { return d->isMenu; }
    void setIsMenu(bool value) { d->isMenu = value; }
    const std::optional<QList<StoreMenuSetPtr>>& menuSets() const { return d->menuSets; }
    void setMenuSets(std::optional<QList<StoreMenuSetPtr>> value) { d->menuSets = std::move(value); }
    qint32 unitPrice() const { return d->unitPrice; }
    void setUnitPrice(qint32 value) { d->unitPrice = value; }
    qint32 unitTaxes() const { return d->unitTaxes; }
    void setUnitTaxes(qint32 value) { d->unitTaxes = value; }
    qint32 taxRate() const { return d->taxRate; }
    void setTaxRate(qint32 value) { d->taxRate = value; }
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
        std::optional<QString> categoryId;
        bool active = false;
        qint32 index = 0;
        std::optional<QString> customCategory;
        std::optional<QString> name;
        std::optional<QString> subTitle;
        std::optional<QString> imageURL;
        std::optional<QString> imageName;
        std::optional<QString> descriptionText;
        bool isMenu = false;
        std::optional<QList<StoreMenuSetPtr>> menuSets;
        qint32 unitPrice = 0;
        qint32 unitTaxes = 0;
        qint32 taxRate = 0;
        std::optional<QString> ovId;
        std::optional<QByteArray> imageData;
        std::optional<QString> imagePath;
        std::optional<QString> checksum;
        std::shared_ptr<ParseFile> imageFile;
    };
    QSharedDataPointer<Fields> d;
};

inline StoreCategory::StoreCategory()
    : d(new Fields)
{
}

using StoreCategoryPtr = std::shared_ptr<StoreCategory>;
