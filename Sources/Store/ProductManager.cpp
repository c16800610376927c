/*
 * Saves the shop's products as Parse "Product" objects and converts between those objects and the
 * program's item dictionaries. Each save path sets columns on an object first: a new one from
 * objectWithClassName, or an existing one from objectWithoutDataWithClassName with the product's
 * cloud id. It then hands the object to saveWithPicture, which decides whether to upload the
 * picture file before saving the object and passes the error, or none, to the completion.
 * applyDictionary and dictionaryFromCloudObject map item-dictionary keys to columns and back.
 * readPicture gives bytes only when they decode as an image, and the StoreProduct update wraps its
 * completion in CloudShopChanges::whileChanging.
 */
#include "Store/ProductManager.h"

#include "Extensions/DataExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/Localized.h"
#include "Platform/Image.h"
#include "Platform/MainThread.h"
#include "Platform/ParseClient.h"
#include "Platform/PathComponent.h"
#include "Store/CloudShopChanges.h"
#include "Store/StoreJSON.h"

#include <QFile>
#include <QImage>

namespace {
namespace productmanager {

// For size 2 this gives "DataManagerItemSize2Price", which the conversions pair with the column
// "size2Price"; sizes 1 through 4 are used.
QString sizePriceKey(int size) { return QStringLiteral("DataManagerItemSize%1Price").arg(size); }
QString sizeLabelKey(int size) { return QStringLiteral("DataManagerItemSize%1Label").arg(size); }

using StoreJSON::isNumber;

// Checks the exact stored type, so a value of another kind, such as a number, is skipped rather
// than converted to text.
bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }
bool isBytes(const QVariant& value) { return value.typeId() == QMetaType::QByteArray; }

// The categoryId column holds a data-less reference to the "Category" object with this id, not the
// bare id string.
QVariant pointerToCategory(const QString& objectId)
{
    return QVariant::fromValue(ParseObject::objectWithoutDataWithClassName("Category", objectId));
}

// An absent value leaves the column unset on the object, so the save does not touch that column.
void setText(const ParseObjectPtr& object, const std::optional<QString>& value, const QString& column)
{
    if (value)
        object->setObject(*value, column);
}

// The dictionary's columns (not the picture) onto an object: each written only
// when its value is of the column's kind. A new object gets null for an absent
// category and places.
// The rich description goes with a new object only: a backend on PostgreSQL
// refuses any update that carries a Bytes value, so an update that writes the
// text or HTML of the description clears the rich copy, which would otherwise
// disagree with them.
void applyDictionary(const ParseObjectPtr& object, const QVariantMap& infos, bool newObject)
{
    const QVariant active = infos.value("active");
    if (isNumber(active))
        object->setObject(active.toBool(), "active"); // the column is Boolean: 1 would be refused
    // A new object gets all three columns, with null for a missing key and other values taken as
    // they are. An update writes each one only when it is present with a fitting type, and it
    // reads the category from DataManagerItemCategoryUUID instead of "categoryId".
    if (newObject) {
        object->setObject(infos.contains("categoryId") ? pointerToCategory(infos.value("categoryId").toString()) : ParseObject::null(),
                          "categoryId");
        object->setObject(infos.contains(ParseItemIndexInCategory) ? infos.value(ParseItemIndexInCategory) : ParseObject::null(),
                          "indexInCategory");
        object->setObject(infos.contains(ParseItemIndex) ? infos.value(ParseItemIndex) : ParseObject::null(), "offset");
    } else {
        if (isText(infos.value(DataManagerItemCategoryUUID)))
            object->setObject(pointerToCategory(infos.value(DataManagerItemCategoryUUID).toString()), "categoryId");
        if (isNumber(infos.value(ParseItemIndexInCategory)))
            object->setObject(infos.value(ParseItemIndexInCategory), "indexInCategory");
        if (isNumber(infos.value(ParseItemIndex)))
            object->setObject(infos.value(ParseItemIndex), "offset");
    }
    // Each pair maps a dictionary key to a column and is written only when the value is a string.
    const QPair<QString, QString> texts[] = {
        {DataManagerItemTitle, "name"}, {DataManagerItemSubTitle, "subtitle"}, {DataManagerItemDescription, "desc"}, {DataManagerItemDescriptionHTML, "descHTML"}};
    for (const auto& [key, column] : texts) {
        if (isText(infos.value(key)))
            object->setObject(infos.value(key), column);
    }
    // For example, an update carrying descData bytes and a string desc sends descData as null. An
    // update carrying the bytes alone leaves descData as it is.
    if (isBytes(infos.value(DataManagerItemDescriptionData))) {
        if (newObject)
            object->setObject(infos.value(DataManagerItemDescriptionData), "descData");
        else if (isText(infos.value(DataManagerItemDescription)) || isText(infos.value(DataManagerItemDescriptionHTML)))
            object->setObject(ParseObject::null(), "descData");
    }
    // Prices must be numbers and labels strings, so a price given as text is dropped.
    for (int size = 1; size <= 4; ++size) {
        if (isNumber(infos.value(sizePriceKey(size))))
            object->setObject(infos.value(sizePriceKey(size)), QStringLiteral("size%1Price").arg(size));
        if (isText(infos.value(sizeLabelKey(size))))
            object->setObject(infos.value(sizeLabelKey(size)), QStringLiteral("size%1Label").arg(size));
    }
}

// The picture to store with an object, and what the backend already holds of it.
struct Picture {
    QString fileName;                   // the name it is stored under
    std::optional<QByteArray> data;     // none: no readable picture
    // The checksum the stored object already records. An update compares it with the MD5 of data
    // to decide whether to upload.
    std::optional<QString> recordedChecksum;
    // The file the stored object already points at. It is written back when the picture is
    // unchanged.
    ParseFilePtr recordedFile;
};

// An empty path, an unreadable file, or bytes that do not decode as an image all give none.
// saveWithPicture treats each of these as having no picture.
std::optional<QByteArray> readPicture(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // Only pictures are sent: a name from a shop file or the cloud must not
    // make us upload some other file of the user's.
    if (Image::fromData(bytes).isNull())
        return std::nullopt;
    return bytes;
}

// Saves the object with its picture. A new picture is stored first and its
// columns written only when that worked; an unchanged one rewrites the recorded
// columns without storing a file; no picture leaves the stored columns alone.
void saveWithPicture(const ParseObjectPtr& object, const Picture& picture, bool creating,
                     std::function<void(const std::optional<Error>&)> done)
{
    // Every path ends here. Only the error of the object's save reaches done; the success flag is
    // ignored.
    auto saveObject = [object, done] {
        object->saveInBackground([done](bool, const std::optional<Error>& error) { done(error); });
    };
    // This case also covers a name whose file is missing or is not an image.
    if (!picture.data) {
        saveObject();
        return;
    }
    const QString checksum = DataExtensions::md5String(*picture.data);
    // When creating, any non-empty name counts as new because nothing is stored yet. When
    // updating, the picture is new when the recorded checksum is absent or differs from the MD5 of
    // the bytes, so a product with no recorded checksum always uploads.
    const bool newPicture = creating ? !picture.fileName.isEmpty() : picture.recordedChecksum != checksum;
    if (!newPicture) {
        // The recorded name and checksum are written back, with an empty checksum when none was
        // recorded.
        if (!picture.fileName.isEmpty()) {
            object->setObject(picture.fileName, "filename");
            object->setObject(picture.recordedChecksum.value_or(QString()), "fileChecksum");
        }
        if (picture.recordedFile)
            object->setObject(QVariant::fromValue(picture.recordedFile), "imageFile");
        saveObject();
        return;
    }
    // The file is stored under the picture's name with the bytes that were read. Only after its
    // save succeeds is it linked through imageFile.
    const ParseFilePtr file = ParseFile::fileWithName(picture.fileName, *picture.data);
    file->saveInBackground([object, file, picture, checksum, saveObject, done](bool, const std::optional<Error>& error) {
        // A picture the backend does not hold must not be recorded as stored:
        // later saves would take it for unchanged and never send it again.
        if (error) {
            done(error);
            return;
        }
        // If the object's own save fails after the upload, that error still reaches done.
        object->setObject(picture.fileName, "filename");
        object->setObject(checksum, "fileChecksum");
        object->setObject(QVariant::fromValue(file), "imageFile");
        saveObject();
    });
}

// A missing cloud id is reported with the Parse client's object-not-found code and a localized
// message.
Error noCloudId()
{
    return Error{ParseClient::ErrorDomain, ParseClient::ObjectNotFoundCode, Localized("ProductHasNoCloudId")};
}

} // namespace productmanager
}

// The instance is made on first use and shared for the rest of the process.
ProductManager& ProductManager::sharedManager()
{
    static ProductManager manager;
    return manager;
}

// Creating uploads the picture whenever it has a name and readable bytes. The completion gets the
// new objectId on success, or no id and the error.
void ProductManager::createProductFromInfos(const StoreProductPtr& product, IdCompletion completion)
{
    const ParseObjectPtr object = ParseObject::objectWithClassName("Product");
    // The product's own flag, place and price: a new product is neither made
    // live against the user's choice nor left without its price and position.
    object->setObject(product->active(), "active");
    if (product->categoryId())
        object->setObject(productmanager::pointerToCategory(*product->categoryId()), "categoryId");
    object->setObject(product->indexInCategory(), "indexInCategory");
    object->setObject(product->index(), "offset");
    object->setObject(product->unitPrice(), "size1Price");
    productmanager::setText(object, product->name(), "name");
    productmanager::setText(object, product->subTitle(), "subtitle");
    productmanager::setText(object, product->descriptionText(), "desc");
    if (product->descriptionData())
        object->setObject(*product->descriptionData(), "descData");
    productmanager::setText(object, product->descriptionHTML(), "descHTML");

    productmanager::Picture picture;
    picture.fileName = product->imageName().value_or(QString());
    // The picture is read from imagePath itself, not from imagePath joined with the name as in
    // updateProduct. With no name nothing is read.
    if (!picture.fileName.isEmpty())
        picture.data = productmanager::readPicture(product->imagePath().value_or(QString()));
    productmanager::saveWithPicture(object, picture, true, [object, completion](const std::optional<Error>& error) {
        if (error)
            completion(std::nullopt, error);
        else
            completion(object->objectId(), std::nullopt);
    });
}

void ProductManager::updateProduct(const StoreProductPtr& product, StatusCompletion completion)
{
    // A change of the online store's products: lists read before its answer are out of date.
    completion = CloudShopChanges::whileChanging(std::move(completion));
    // A missing or empty objectId fails without contacting the backend. The error is delivered
    // through MainThread::post, like the other answers, instead of being called here.
    if (!product->objectId() || product->objectId()->isEmpty()) {
        MainThread::post([completion] { completion(productmanager::noCloudId()); });
        return;
    }
    const ParseObjectPtr object = ParseObject::objectWithoutDataWithClassName("Product", *product->objectId());
    object->setObject(product->active(), "active");
    object->setObject(product->indexInCategory(), "indexInCategory");
    object->setObject(product->index(), "offset");
    productmanager::setText(object, product->name(), "name");
    productmanager::setText(object, product->subTitle(), "subtitle");
    productmanager::setText(object, product->descriptionText(), "desc");
    productmanager::setText(object, product->descriptionHTML(), "descHTML");
    // The rich copy is cleared only when the product has one and a text or HTML description is
    // also being written.
    if (product->descriptionData() && (product->descriptionText() || product->descriptionHTML()))
        object->setObject(ParseObject::null(), "descData"); // see applyDictionary
    if (product->categoryId())
        object->setObject(productmanager::pointerToCategory(*product->categoryId()), "categoryId");
    object->setObject(product->unitPrice(), "size1Price");

    productmanager::Picture picture;
    picture.fileName = product->imageName().value_or(QString());
    // Here the file read is imageName inside the imagePath folder. The recorded checksum and file
    // come from the product, so a picture whose bytes still match is not uploaded again.
    picture.data = productmanager::readPicture(PathComponent::child(product->imagePath().value_or(QString()), picture.fileName));
    picture.recordedChecksum = product->checksum();
    picture.recordedFile = product->imageFile();
    productmanager::saveWithPicture(object, picture, false, std::move(completion));
}

void ProductManager::updateProduct(const QString& objectId, const QVariantMap& infos, InfosCompletion completion)
{
    if (objectId.isEmpty()) {
        MainThread::post([completion] { completion(std::nullopt, productmanager::noCloudId()); });
        return;
    }
    const ParseObjectPtr object = ParseObject::objectWithoutDataWithClassName("Product", objectId);
    productmanager::applyDictionary(object, infos, false);

    productmanager::Picture picture;
    picture.fileName = productmanager::isText(infos.value(DataManagerItemImage)) ? infos.value(DataManagerItemImage).toString() : QString();
    picture.data = productmanager::readPicture(PathComponent::child(infos.value("ImagePath").toString(), picture.fileName));
    // Only a string checksum counts. Otherwise none is recorded, and any readable picture is
    // uploaded again.
    if (productmanager::isText(infos.value("fileChecksum")))
        picture.recordedChecksum = infos.value("fileChecksum").toString();
    // value<ParseFilePtr>() gives a null pointer when the entry is missing or of another type, and
    // imageFile is then left unwritten.
    picture.recordedFile = infos.value("imageFile").value<ParseFilePtr>();
    // On success the completion gets the dictionary that was passed in, not one read back from the
    // backend.
    productmanager::saveWithPicture(object, picture, false, [infos, completion](const std::optional<Error>& error) {
        if (error)
            completion(std::nullopt, error);
        else
            completion(infos, std::nullopt);
    });
}

// The completion is optional. Without one the delete still runs and its result is dropped.
void ProductManager::deleteProductWithId(const QString& objectId, DeleteCompletion completion)
{
    ParseObject::objectWithoutDataWithClassName("Product", objectId)
        ->deleteInBackground([completion](bool succeeded, const std::optional<Error>& error) {
            if (completion)
                completion(succeeded, error);
        });
}

// The object is not saved here and no picture is attached; the caller does both.
ParseObjectPtr ProductManager::cloudObjectFromDictionary(const QVariantMap& infos)
{
    const ParseObjectPtr object = ParseObject::objectWithClassName("Product");
    productmanager::applyDictionary(object, infos, true);
    return object;
}

QVariantMap ProductManager::dictionaryFromCloudObject(const ParseObjectPtr& object)
{
    QVariantMap infos;
    const QString objectId = object->objectId().value_or(QString());
    // The objectId goes under both "objectId" and DataManagerItemUUID, and it is empty for an
    // unsaved object.
    infos.insert("objectId", objectId);
    infos.insert(DataManagerItemUUID, objectId);
    const QVariant category = object->objectForKey("categoryId");
    // Only a non-null object pointer gives a category id. A stored null or a value of another kind
    // leaves the key out.
    if (category.typeId() == qMetaTypeId<ParseObjectPtr>() && category.value<ParseObjectPtr>())
        infos.insert(DataManagerItemCategoryUUID, category.value<ParseObjectPtr>()->objectId().value_or(QString()));
    if (productmanager::isNumber(object->objectForKey("active")))
        infos.insert("active", object->objectForKey("active"));
    const QPair<QString, QString> texts[] = {{"name", DataManagerItemTitle}, {"subtitle", DataManagerItemSubTitle}, {"desc", DataManagerItemDescription}};
    for (const auto& [column, key] : texts) {
        if (productmanager::isText(object->objectForKey(column)))
            infos.insert(key, object->objectForKey(column));
    }
    // Places, descHTML, filename and fileChecksum are copied whenever the column is present,
    // whatever their type. The texts and sizes, by contrast, are type-checked.
    if (object->containsKey("offset"))
        infos.insert(ParseItemIndex, object->objectForKey("offset"));
    if (object->containsKey("indexInCategory"))
        infos.insert(ParseItemIndexInCategory, object->objectForKey("indexInCategory"));
    const QVariant descData = object->objectForKey("descData");
    // Bytes are taken as they are. A string is read as Base64, so "AQI=" gives the two bytes 01
    // 02.
    if (productmanager::isBytes(descData)) {
        infos.insert(DataManagerItemDescriptionData, descData);
    } else if (productmanager::isText(descData)) {
        // Strict: text that is not Base64 throughout gives no entry.
        const auto decoded = QByteArray::fromBase64Encoding(descData.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            infos.insert(DataManagerItemDescriptionData, *decoded);
    }
    if (object->containsKey("descHTML"))
        infos.insert(DataManagerItemDescriptionHTML, object->objectForKey("descHTML"));
    if (object->containsKey("filename"))
        infos.insert(DataManagerItemImage, object->objectForKey("filename"));
    const QVariant imageFile = object->objectForKey("imageFile");
    // The file object is kept under "imageFile" so that a later unchanged-picture save can write
    // it back. Its URL is kept as a string under DataManagerItemImageURL.
    if (imageFile.typeId() == qMetaTypeId<ParseFilePtr>() && imageFile.value<ParseFilePtr>()) {
        infos.insert("imageFile", imageFile);
        infos.insert(DataManagerItemImageURL, imageFile.value<ParseFilePtr>()->url().toString());
    }
    if (object->containsKey("fileChecksum"))
        infos.insert("fileChecksum", object->objectForKey("fileChecksum"));
    for (int size = 1; size <= 4; ++size) {
        if (productmanager::isNumber(object->objectForKey(QStringLiteral("size%1Price").arg(size))))
            infos.insert(productmanager::sizePriceKey(size), object->objectForKey(QStringLiteral("size%1Price").arg(size)));
        if (productmanager::isText(object->objectForKey(QStringLiteral("size%1Label").arg(size))))
            infos.insert(productmanager::sizeLabelKey(size), object->objectForKey(QStringLiteral("size%1Label").arg(size)));
    }
    return infos;
}
