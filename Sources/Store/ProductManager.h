#pragma once

#include "Platform/Error.h"
#include "Platform/ParseObject.h"
#include "Store/StoreProduct.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// Item-dictionary keys of a cloud product's place in the whole list and in its category.
inline const QString ParseItemIndex = QStringLiteral("ParseItemIndex");
inline const QString ParseItemIndexInCategory = QStringLiteral("ParseItemIndexInCategory");

// Writes the shop's products into the Parse backend's class "Product", and
// converts between a cloud product and the item dictionary in which the rest
// of the program passes a product around.
//
// A product's picture is stored as a file beside the object with the MD5 of
// its bytes ("fileChecksum"): a picture whose bytes still have the recorded
// checksum is not stored again. Only files that read as pictures are sent, and
// names joined to a folder must be plain file names.
//
// Completions run exactly once, on the main thread. Failures are the Parse
// client's errors, passed on unchanged.
class ProductManager {
public:
    using IdCompletion = std::function<void(const std::optional<QString>& objectId, const std::optional<Error>& error)>;
    using StatusCompletion = std::function<void(const std::optional<Error>& error)>;
    using InfosCompletion = std::function<void(const std::optional<QVariantMap>& infos, const std::optional<Error>& error)>;
    using DeleteCompletion = std::function<void(bool succeeded, const std::optional<Error>& error)>;

    static ProductManager& sharedManager();

    // A new "Product" with the product's flag, places, texts, price and
    // picture (the file at imagePath, stored under imageName). Gives its id.
    void createProductFromInfos(const StoreProductPtr& product, IdCompletion completion);
    // Writes the product's columns to the stored object with its objectId;
    // its picture is the file imageName in the folder imagePath.
    void updateProduct(const StoreProductPtr& product, StatusCompletion completion);
    // The same from an item dictionary: each value is written only when it is
    // of its column's kind; the picture is "ImagePath"/DataManagerItemImage.
    // On success the completion gets the dictionary back.
    void updateProduct(const QString& objectId, const QVariantMap& infos, InfosCompletion completion);
    void deleteProductWithId(const QString& objectId, DeleteCompletion completion = {});

    // An unsaved "Product" from an item dictionary; absent category and places are null.
    static ParseObjectPtr cloudObjectFromDictionary(const QVariantMap& infos);
    static QVariantMap dictionaryFromCloudObject(const ParseObjectPtr& object);

private:
    ProductManager() = default;
};
