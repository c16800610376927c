/*
 * Sends the catalog requests of the store server: categories, products, option items and sets,
 * menus and menu sets. Reads go through read into a ValueCompletion under the StoreAPI domain;
 * creations go through create into an IdCompletion, and updates and deletes through write into an
 * ErrorCompletion, both under StoreProductsAPI. All of them end in send, which checks the
 * envelope's result against the accepted codes. Image bytes are read from disk while a form is
 * built, and lists of related records are encoded as JSON arrays of pointers; createProduct calls
 * send itself, and updateProduct puts its fields in a URL-encoded query.
 */
#include "WebServices/OrvStoreProductsAPI.h"

#include "Extensions/DataExtensions.h"
#include "Platform/PathComponent.h"
#include "WebServices/MultipartForm.h"
#include "WebServices/RestEnvelope.h"
#include "WebServices/RestTransport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using Server = ServiceEndpoints::Server;

namespace {
namespace orvstoreproductsapi {

// Reads report refusals under StoreAPI, writes under StoreProductsAPI.
const QString ReadDomain = QStringLiteral("StoreAPI");
const QString WriteDomain = QStringLiteral("StoreProductsAPI");

using Form = MultipartForm;

// The image's checksum and file parts, read now so that the request does not
// follow later changes of the file. None when the name is not one entry of
// the folder or the file cannot be read: the form then goes without them.
QList<HTTPFormPart> imageParts(const std::optional<QString>& folder, const std::optional<QString>& name)
{
    if (!folder || !name)
        return {};
    const QString path = PathComponent::child(*folder, *name);
    if (path.isEmpty())
        return {};
    // Opened read-only; if it cannot be opened, the form goes without image parts.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    // A read error after opening drops both parts, so bytes and checksum are sent together or not
    // at all.
    if (file.error() != QFileDevice::NoError)
        return {};
    // The checksum part is the MD5 text of the very bytes the file part carries and has no file
    // name or type; the file part uses the image's name as its file name with a fixed image/jpg
    // type.
    return {{"fileChecksum", DataExtensions::md5String(data).toUtf8(), {}, {}},
            {"imageFile", data, *name, "image/jpg"}};
}

// The JSON array of pointers to records of the class that the server reads
// for its lists of references. Written by the JSON writer, so an id holding a
// quote stays inside its string; the compact form, with its keys in this
// order, is the one the server knows.
QString pointerList(const QString& className, const QStringList& objectIds)
{
    // For example, pointerList("Option", {"a1"}) gives
    // [{"__type":"Pointer","className":"Option","objectId":"a1"}], and an empty id list gives [].
    QJsonArray array;
    for (const QString& objectId : objectIds)
        array.append(QJsonObject{{"__type", "Pointer"}, {"className", className}, {"objectId", objectId}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// The object ids of a list of entities, in order; a missing id as an empty text.
template <typename Ptr>
QStringList objectIds(const std::optional<QList<Ptr>>& entities)
{
    QStringList ids;
    // An absent list counts as empty, and a null entry is skipped, while an entity without id adds
    // "": the entries x, null and one with no id give ["x", ""].
    for (const Ptr& entity : entities.value_or(QList<Ptr>()))
        if (entity)
            ids << entity->objectId().value_or(QString());
    return ids;
}

// Sends the request and hands its answer to accept when the result is one of
// those accepted; otherwise hands refuse the error: a refusal of the domain
// for the service's own answer (whatever its status), the HTTP client's for
// any other failure.
void send(const HTTPRequest& request, const QString& domain, const QList<int>& accepted,
          std::function<void(const RestEnvelope&)> accept, std::function<void(const Error&)> refuse)
{
    // The lambda copies domain, accepted and both handlers, since the answer arrives after send
    // returns.
    RestTransport::send(request, [=](const QVariant& document, const std::optional<Error>& error) {
        const RestEnvelope answer = RestEnvelope::read(document);
        // A transport failure that carries no service envelope keeps the HTTP client's error.
        if (error && !answer.isServiceAnswer())
            return refuse(*error);
        // A service envelope under an error status, or a result that is not accepted, becomes an
        // error of the domain: its code is the result and its text is the server's message, empty
        // when the server sent none.
        if (error || !accepted.contains(answer.result))
            return refuse(Error{domain, answer.result, answer.message});
        accept(answer);
    });
}

// The app id and version pair that every request of this client carries.
RestTransport::Query appQuery(const QString& appId, const QString& apiVersion)
{
    return {{"appId", appId}, {"version", apiVersion}};
}

void read(const QString& path, const QString& key, const QList<int>& accepted, const QString& appId,
          const QString& apiVersion, OrvStoreProductsAPI::ValueCompletion completion)
{
    // A read sends only the app query; on success the completion gets content[key], which for an
    // accepted 404 is whatever that answer holds.
    send(RestTransport::request(Server::Store, path, appQuery(appId, apiVersion)), ReadDomain, accepted,
         [completion, key](const RestEnvelope& answer) { completion(answer.content({key}), std::nullopt); },
         [completion](const Error& error) { completion({}, error); });
}

void create(const HTTPRequest& request, const QString& key, const QList<int>& accepted,
            OrvStoreProductsAPI::IdCompletion completion)
{
    send(request, WriteDomain, accepted,
         [completion, key](const RestEnvelope& answer) {
             // Only a scalar counts as an id: an invalid, null, object or list value gives
             // std::nullopt with no error, so a success can arrive without an id. "abc" gives
             // "abc", and a number gives its decimal text.
             const QVariant id = answer.content({key, "objectId"});
             const bool scalar = id.isValid() && !id.isNull() && id.typeId() != QMetaType::QVariantMap
                 && id.typeId() != QMetaType::QVariantList;
             completion(scalar ? std::optional<QString>(id.toString()) : std::nullopt, std::nullopt);
         },
         [completion](const Error& error) { completion(std::nullopt, error); });
}

// Updates and deletes: result 200 alone is success.
void write(const HTTPRequest& request, OrvStoreProductsAPI::ErrorCompletion completion)
{
    // The answer's content is discarded; only success or the error reaches the completion.
    send(request, WriteDomain, {200}, [completion](const RestEnvelope&) { completion(std::nullopt); },
         [completion](const Error& error) { completion(error); });
}

void remove(const QString& path, const QString& idKey, const QString& objectId, const QString& appId,
            const QString& apiVersion, OrvStoreProductsAPI::ErrorCompletion completion)
{
    // The record id leads the query, followed by appId and version; the request uses DELETE.
    RestTransport::Query query{{idKey, objectId}};
    query += appQuery(appId, apiVersion);
    write(RestTransport::request(Server::Store, path, query, "DELETE"), std::move(completion));
}

} // namespace orvstoreproductsapi
}

OrvStoreProductsAPI& OrvStoreProductsAPI::sharedManager()
{
    // Built on first use and shared by every caller.
    static OrvStoreProductsAPI manager;
    return manager;
}

// Categories

void OrvStoreProductsAPI::getCategories(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    // 404 counts as success, so an empty catalog reads as whatever content.categories holds, not
    // as an error.
    orvstoreproductsapi::read("rest/getcategories", "categories", {200, 404}, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::createCategory(const StoreCategory& category, const QString& appId,
                                         const QString& apiVersion, IdCompletion completion)
{
    // A new category always starts active, whatever its own flag says.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .text("active", "1")
                          .optional("name", category.name())
                          .optional("subtitle", category.subTitle())
                          .optional("ovId", category.ovId())
                          .optional("imageName", category.imageName())
                          .number("offset", category.index())
                          .parts(orvstoreproductsapi::imageParts(category.imagePath(), category.imageName()));
    // Both 200 and 201 are taken as a created category; the id comes from
    // content.createcategory.objectId.
    orvstoreproductsapi::create(form.request("rest/createcategory"), "createcategory", {200, 201}, std::move(completion));
}

void OrvStoreProductsAPI::updateCategory(const StoreCategory& category, const QString& appId,
                                         const QString& apiVersion, ErrorCompletion completion)
{
    // Unlike creation, the update sends the record's own active flag, the image name under
    // filename, and categoryId when known.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .number("offset", category.index())
                          .flag("active", category.active())
                          .optional("categoryId", category.objectId())
                          .optional("name", category.name())
                          .optional("subtitle", category.subTitle())
                          .optional("filename", category.imageName())
                          .optional("ovId", category.ovId())
                          .parts(orvstoreproductsapi::imageParts(category.imagePath(), category.imageName()));
    orvstoreproductsapi::write(form.request("rest/updatecategory"), std::move(completion));
}

void OrvStoreProductsAPI::deleteCategory(const QString& objectId, const QString& appId, const QString& apiVersion,
                                         ErrorCompletion completion)
{
    orvstoreproductsapi::remove("rest/deletecategory", "categoryId", objectId, appId, apiVersion, std::move(completion));
}

// Products

void OrvStoreProductsAPI::getListProducts(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    // Here a 404 is a refusal, unlike the other list reads.
    orvstoreproductsapi::read("rest/getlistproducts", "productslist", {200}, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::getProducts(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    orvstoreproductsapi::read("rest/getproducts", "products", {200, 404}, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::createProduct(const StoreProduct& product, const QString& appId,
                                        const QString& apiVersion, ValueCompletion completion)
{
    // Option sets go as pointers to ModifierSet records and taxes as a constant empty array; image
    // parts are added only when the file is readable.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .flag("active", product.active())
                          .optional("name", product.name())
                          .optional("subtitle", product.subTitle())
                          .optional("categoryId", product.categoryId())
                          .optional("ovId", product.ovId())
                          .text("modifierSets", orvstoreproductsapi::pointerList("ModifierSet", orvstoreproductsapi::objectIds(product.optionSets())))
                          .text("taxes", "[]")
                          .optional("imageName", product.imageName())
                          .number("offset", product.index())
                          .parts(orvstoreproductsapi::imageParts(product.imagePath(), product.imageName()));
    // Calls send directly, so the completion receives the whole content.createproduct member
    // rather than just its id; 200 and 201 are both accepted.
    orvstoreproductsapi::send(form.request("rest/createproduct"), orvstoreproductsapi::WriteDomain, {200, 201},
         [completion](const RestEnvelope& answer) { completion(answer.content({"createproduct"}), std::nullopt); },
         [completion](const Error& error) { completion({}, error); });
}

void OrvStoreProductsAPI::updateProduct(const StoreProduct& product, const QString& appId,
                                        const QString& apiVersion, ErrorCompletion completion)
{
    // Every field travels in the query, each value encoded on its own.
    RestTransport::Query query = orvstoreproductsapi::appQuery(appId, apiVersion);
    // Adds a field only when it holds a value; an absent value sends nothing, not an empty text.
    const auto optional = [&query](const QString& name, const std::optional<QString>& value) {
        if (value)
            query.append({name, *value});
    };
    optional("productId", product.objectId());
    optional("name", product.name());
    optional("subtitle", product.subTitle());
    optional("filename", product.imageName());
    optional("fileChecksum", product.checksum());
    // offset is always sent, as decimal text.
    query.append({"offset", QString::number(product.index())});

    // A POST marked URL-encoded; no image bytes travel, only the checksum already stored on the
    // product.
    HTTPRequest request = RestTransport::request(Server::Store, "rest/updateproduct", query, "POST");
    request.form = HTTPRequest::Form::URLEncoded;
    orvstoreproductsapi::write(request, std::move(completion));
}

void OrvStoreProductsAPI::deleteProduct(const QString& objectId, const QString& appId, const QString& apiVersion,
                                        ErrorCompletion completion)
{
    orvstoreproductsapi::remove("rest/deleteproduct", "productId", objectId, appId, apiVersion, std::move(completion));
}

// Options and option sets

void OrvStoreProductsAPI::getOptionItems(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    orvstoreproductsapi::read("rest/getoptions", "options", {200, 404}, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::createOptionItem(const StoreProductOptionItem& option, const QString& appId,
                                           const QString& apiVersion, IdCompletion completion)
{
    // Creation accepts only 201; the id is read from content.createoption.objectId.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("name", option.name())
                          .number("price", option.unitPrice())
                          .text("appId", appId)
                          .text("version", apiVersion);
    orvstoreproductsapi::create(form.request("rest/createoption"), "createoption", {201}, std::move(completion));
}

void OrvStoreProductsAPI::updateOptionItem(const StoreProductOptionItem& option, const QString& appId,
                                           const QString& apiVersion, ErrorCompletion completion)
{
    // The option is named by optionId; name and price are always sent.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("optionId", option.objectId())
                          .text("name", option.name())
                          .number("price", option.unitPrice())
                          .text("appId", appId)
                          .text("version", apiVersion);
    orvstoreproductsapi::write(form.request("rest/updateoption"), std::move(completion));
}

void OrvStoreProductsAPI::getOptionSets(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    // List under content.modifiersets, with 404 accepted.
    orvstoreproductsapi::read("rest/getmodifiersets", "modifiersets", {200, 404}, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::createOptionSet(const StoreProductOptionSet& optionSet, const QString& appId,
                                          const QString& apiVersion, IdCompletion completion)
{
    // The set's items go as pointers to Option records; an item without id adds an empty objectId.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("name", optionSet.name())
                          .optional("description", optionSet.descriptionText())
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .text("modSetOptions", orvstoreproductsapi::pointerList("Option", orvstoreproductsapi::objectIds(optionSet.optionItems())));
    orvstoreproductsapi::create(form.request("rest/createmodifierset"), "createmodifierset", {201}, std::move(completion));
}

void OrvStoreProductsAPI::updateOptionSet(const StoreProductOptionSet& optionSet, const QString& appId,
                                          const QString& apiVersion, ErrorCompletion completion)
{
    // The server's update takes no description.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("modifierSetId", optionSet.objectId())
                          .text("name", optionSet.name())
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .text("modSetOptions", orvstoreproductsapi::pointerList("Option", orvstoreproductsapi::objectIds(optionSet.optionItems())));
    orvstoreproductsapi::write(form.request("rest/updatemodifierset"), std::move(completion));
}

void OrvStoreProductsAPI::deleteOptionSet(const QString& objectId, const QString& appId, const QString& apiVersion,
                                          ErrorCompletion completion)
{
    orvstoreproductsapi::remove("rest/deletemodifierset", "modifiersetId", objectId, appId, apiVersion, std::move(completion));
}

// Menus and menu sets

void OrvStoreProductsAPI::getMenus(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    orvstoreproductsapi::read("rest/getmenus", "menus", {200, 404}, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::createMenu(const StoreCategory& menu, const QString& appId, const QString& apiVersion,
                                     IdCompletion completion)
{
    // The server reads the image before and after the sets, so a readable
    // image goes twice: the same checksum and the same bytes.
    const QList<HTTPFormPart> image = orvstoreproductsapi::imageParts(menu.imagePath(), menu.imageName());
    // image is one list added at both places, so both copies come from a single read of the file.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("name", menu.name())
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .flag("active", menu.active())
                          .number("price", menu.unitPrice())
                          .optional("filename", menu.imageName())
                          .parts(image)
                          .text("sets", orvstoreproductsapi::pointerList("Set", orvstoreproductsapi::objectIds(menu.menuSets())))
                          .optional("imageName", menu.imageName())
                          .parts(image);
    orvstoreproductsapi::create(form.request("rest/createmenu"), "createmenu", {201}, std::move(completion));
}

void OrvStoreProductsAPI::updateMenu(const StoreCategory& menu, const QString& appId, const QString& apiVersion,
                                     ErrorCompletion completion)
{
    // The update adds the image once, with its name under filename only.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .flag("active", menu.active())
                          .text("menuId", menu.objectId())
                          .text("name", menu.name())
                          .number("price", menu.unitPrice())
                          .text("sets", orvstoreproductsapi::pointerList("Set", orvstoreproductsapi::objectIds(menu.menuSets())))
                          .optional("filename", menu.imageName())
                          .parts(orvstoreproductsapi::imageParts(menu.imagePath(), menu.imageName()));
    orvstoreproductsapi::write(form.request("rest/updatemenu"), std::move(completion));
}

void OrvStoreProductsAPI::deleteMenu(const QString& objectId, const QString& appId, const QString& apiVersion,
                                     ErrorCompletion completion)
{
    orvstoreproductsapi::remove("rest/deletemenu", "menuId", objectId, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::getMenuSets(const QString& appId, const QString& apiVersion, ValueCompletion completion)
{
    // Menu sets come from content.sets, with 404 accepted.
    orvstoreproductsapi::read("rest/getsets", "sets", {200, 404}, appId, apiVersion, std::move(completion));
}

void OrvStoreProductsAPI::createMenuSet(const StoreMenuSet& menuSet, const QString& appId, const QString& apiVersion,
                                        IdCompletion completion)
{
    // A set names its products by their object ids.
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("name", menuSet.name())
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .text("setProducts", orvstoreproductsapi::pointerList("Product", menuSet.productItems().value_or(QStringList())));
    // Only 201 is accepted; the id comes from content.createset.objectId.
    orvstoreproductsapi::create(form.request("rest/createset"), "createset", {201}, std::move(completion));
}

void OrvStoreProductsAPI::updateMenuSet(const StoreMenuSet& menuSet, const QString& appId, const QString& apiVersion,
                                        ErrorCompletion completion)
{
    // The set is named by setId; its product ids go to pointerList as they are, and an absent list
    // becomes [].
    const orvstoreproductsapi::Form form = orvstoreproductsapi::Form()
                          .text("setId", menuSet.objectId())
                          .text("name", menuSet.name())
                          .text("appId", appId)
                          .text("version", apiVersion)
                          .text("setProducts", orvstoreproductsapi::pointerList("Product", menuSet.productItems().value_or(QStringList())));
    orvstoreproductsapi::write(form.request("rest/updateset"), std::move(completion));
}

void OrvStoreProductsAPI::deleteMenuSet(const QString& objectId, const QString& appId, const QString& apiVersion,
                                        ErrorCompletion completion)
{
    orvstoreproductsapi::remove("rest/deleteset", "setId", objectId, appId, apiVersion, std::move(completion));
}
