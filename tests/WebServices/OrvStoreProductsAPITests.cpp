/*
 * Tests OrvStoreProductsAPI against a local HTTPS server. productsOperations lists the 24
 * operations; each carries its expected method and target, the content key of its payload, its
 * kind, the result codes it accepts, and its multipart parts. The main test answers every
 * operation with results 200, 201, 404 and 500, and derives each expected outcome from the kind
 * through success and refusal. Fixture writes an image file into a temporary folder and fills the
 * entities that point at it. Other tests cover malformed answers, image parts that depend on a
 * readable file, pointer-array fields, overlapping calls and the shared instance under concurrent
 * first use.
 */
#include "Platform/HTTPClient.h"
#include "Platform/MainThread.h"
#include "WebServices/OrvStoreProductsAPI.h"
#include "support/CompactJson.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

using API = OrvStoreProductsAPI;

// An app id that would add a parameter if it went into a query unencoded.
const QString AppId = "A p&x=1";
// AppId with its space, ampersand and equals sign percent-encoded, followed by the version, as
// every query form must begin or end.
const QString EncodedApp = "appId=A%20p%26x%3D1&version=100";
const QString Version = "100";
// Contents of the test image. Their MD5, in uppercase hex, is the fileChecksum the multipart forms
// must carry.
const QByteArray ImageBytes = "JPEG-BYTES-1234";

// Starts with a space so it can be appended straight after a value. The error() completion drops
// that space with mid(1).
QString describeProductsError(const std::optional<Error>& error)
{
    if (!error)
        return {};
    if (error->domain == "StoreAPI" || error->domain == "StoreProductsAPI")
        return QString(" E[%1 %2 '%3']").arg(error->domain).arg(error->code).arg(error->description);
    return QString(" E[%1 %2]").arg(error->domain).arg(error->code);
}

// Every outcome as one line of text, and whether one arrived off the main thread.
struct ProductsOutcomes {
    QStringList lines;
    bool offMainThread = false;

    void add(const QString& line)
    {
        offMainThread |= !MainThread::isMainThread();
        lines << line;
    }
    // With no error, only the value's text remains, for example {"objectId":"new-1"}.
    API::ValueCompletion value()
    {
        return [this](const QVariant& v, const std::optional<Error>& e) { add(compact(v) + describeProductsError(e)); };
    }
    API::IdCompletion id()
    {
        // A present id is quoted, so "c9" and an absent id (none) cannot be confused.
        return [this](const std::optional<QString>& id, const std::optional<Error>& e) {
            add((id ? "\"" + *id + "\"" : QString("none")) + describeProductsError(e));
        };
    }
    API::ErrorCompletion error()
    {
        return [this](const std::optional<Error>& e) { add(e ? describeProductsError(e).mid(1) : QString("ok")); };
    }
};

// The multipart parts as "name=value", file parts as "name[file;type]=bytes".
QStringList partLines(const LocalHttpServer::Request& request)
{
    QStringList lines;
    for (const auto& part : request.multipartParts()) {
        QString head = part.name;
        // Either a file name or a content type triggers the bracket, so a plain field carrying a
        // stray content type shows up too.
        if (!part.fileName.isEmpty() || !part.contentType.isEmpty())
            head += QString("[%1;%2]").arg(part.fileName, QString::fromUtf8(part.contentType));
        lines << head + "=" + QString::fromUtf8(part.data);
    }
    return lines;
}

// Texts compared as std::string, so that a failure prints readable text.
std::string text(const QString& value)
{
    return value.toStdString();
}

std::string text(const QStringList& lines)
{
    // One part per line, so a mismatch prints as a readable list.
    return lines.join("\n").toStdString();
}

// Builds the JSON array text of pointers a form must carry. For example, className Set with ids s1
// and s2 gives two {"__type":"Pointer","className":"Set","objectId":...} objects inside brackets,
// and no ids give "[]".
QString pointers(const QString& className, const QStringList& ids)
{
    QStringList items;
    for (const QString& id : ids)
        items << QString(R"({"__type":"Pointer","className":"%1","objectId":"%2"})").arg(className, id);
    return "[" + items.join(',') + "]";
}

// An entity with only its objectId set, which is enough to stand in a list of references.
template <typename T>
std::shared_ptr<T> withId(const QString& id)
{
    auto entity = std::make_shared<T>();
    entity->setObjectId(id);
    return entity;
}

// The entities every operation sends, with their image in a folder of the test.
struct Fixture {
    // A folder per fixture, removed together with it, so image tests cannot see one another's
    // files.
    QTemporaryDir dir;
    StoreCategory category, menu;
    StoreProduct product;
    StoreProductOptionItem option;
    StoreProductOptionSet optionSet;
    StoreMenuSet menuSet;

    Fixture()
    {
        QFile file(dir.filePath("photo.jpg"));
        // EXPECT rather than ASSERT, because constructors cannot return early; a failed write
        // still shows up in the report.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ImageBytes);
        file.close();

        category.setObjectId("cat1");
        category.setActive(false);
        category.setIndex(7);
        // Quotes, an ampersand and a non-ASCII letter, which must reach the form unchanged.
        category.setName(QString::fromUtf8("Café \"Best\" & co"));
        category.setOvId("ov-1");
        category.setImageName("photo.jpg");
        category.setImagePath(dir.path());

        product.setObjectId("prod1");
        product.setActive(true);
        product.setIndex(3);
        // Plus, equals and ampersand signs, which updateProduct must encode in its query as
        // Tea%2BMilk%3D1%262.
        product.setName("Tea+Milk=1&2");
        product.setSubTitle("Hot");
        product.setCategoryId("cat1");
        // updateProduct sends this stored checksum in its query, not the MD5 of the file.
        product.setChecksum("C0FFEE");
        product.setImageName("photo.jpg");
        product.setImagePath(dir.path());
        product.setOptionSets(QList<StoreProductOptionSetPtr>{withId<StoreProductOptionSet>("ms1"),
                                                              withId<StoreProductOptionSet>("ms2")});

        option.setObjectId("opt1");
        // A negative price, which must be sent as "-250".
        option.setUnitPrice(-250);

        optionSet.setObjectId("ms1");
        optionSet.setName("Size");
        optionSet.setOptionItems(QList<StoreProductOptionItemPtr>{withId<StoreProductOptionItem>("opt1"),
                                                                  withId<StoreProductOptionItem>("opt2")});

        // The menu is a StoreCategory flagged as a menu. It sends price and sets fields that a
        // plain category form does not.
        menu.setIsMenu(true);
        menu.setObjectId("menu1");
        menu.setActive(true);
        menu.setUnitPrice(1290);
        menu.setImageName("photo.jpg");
        menu.setImagePath(dir.path());
        menu.setMenuSets(QList<StoreMenuSetPtr>{withId<StoreMenuSet>("s1"), withId<StoreMenuSet>("s2")});

        menuSet.setObjectId("s1");
        menuSet.setName("Drinks");
        menuSet.setProductItems(QStringList{"p1", "p2"});
    }
};

// Read gives back the content payload through a value completion, Create gives only the new id,
// ProductCreate gives the payload object through a value completion, and Write reports only ok or
// an error.
enum class Kind { Read, Create, ProductCreate, Write };

struct ProductsOperation {
    QString name;
    std::function<void(API&, const Fixture&, ProductsOutcomes&)> start;
    QByteArray method;
    QString target; // path and query exactly as sent
    QString key;    // of the payload inside "content"
    Kind kind;
    // The result codes the operation treats as success; any other code must give refusal's text.
    QList<int> accepted;
    QStringList parts; // multipart forms only
};

class StoreProductsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HTTPClient::shared().addTrustedCertificate(server.caCertificate());
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(server.port()).toUtf8());
    }
    void TearDown() override { qunsetenv("ORVALIS_STORE_HOST"); }

    // Starts one call and waits for its one outcome.
    QString run(const std::function<void(ProductsOutcomes&)>& start)
    {
        ProductsOutcomes outcomes;
        start(outcomes);
        EXPECT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); }));
        EXPECT_TRUE(settle()); // and it reports only once
        EXPECT_EQ(outcomes.lines.size(), 1) << outcomes.lines.join(" | ").toStdString();
        // Completions must come back on the main thread.
        EXPECT_FALSE(outcomes.offMainThread);
        return outcomes.lines.value(0);
    }

    // The server speaks TLS alone: every operation, reads and the product
    // update and menu-set delete included, must come over https to reach it.
    LocalHttpServer server{LocalHttpServer::Scheme::Https};
    // Declared after the server, and rebuilt for each test, so every test starts with a fresh
    // image file.
    Fixture fixture;
};

LocalHttpServer::Answer answer(const QByteArray& body, int status = 200, const QByteArray& type = "application/json")
{
    return LocalHttpServer::Answer::text(body, status, type);
}

QList<ProductsOperation> productsOperations()
{
    // Uppercase hex MD5 of the image bytes, the value expected in fileChecksum.
    const QString checksum = QString::fromLatin1(QCryptographicHash::hash(ImageBytes, QCryptographicHash::Md5).toHex().toUpper());
    // The two parts every form with a readable image ends with: the checksum, then the file part
    // named after the image.
    const QStringList image = {"fileChecksum=" + checksum, "imageFile[photo.jpg;image/jpg]=" + QString::fromLatin1(ImageBytes)};
    // Raw values, as multipart fields carry them without percent-encoding.
    const QStringList app = {"appId=" + AppId, "version=100"};
    const QString cafe = QString::fromUtf8("name=Café \"Best\" & co");
    const QString menuSets = "sets=" + pointers("Set", {"s1", "s2"});
    const QString options = "modSetOptions=" + pointers("Option", {"opt1", "opt2"});
    const QString products = "setProducts=" + pointers("Product", {"p1", "p2"});
    // reads accepts 404 as success, writes only 200, creates only 201, and both either 200 or 201.
    const QList<int> reads = {200, 404}, writes = {200}, creates = {201}, both = {200, 201};

    // Builds a read: a GET whose only query is the encoded app and version, calling the member
    // through its pointer.
    const auto read = [](QString name, void (API::*call)(const QString&, const QString&, API::ValueCompletion),
                         QString path, QString key, QList<int> accepted) {
        return ProductsOperation{name, [call](API& api, const Fixture&, ProductsOutcomes& o) { (api.*call)(AppId, Version, o.value()); },
                         "GET", "/rest/" + path + "?" + EncodedApp, key, Kind::Read, accepted, {}};
    };
    // The id holds characters that must stay inside their query value.
    const auto remove = [](QString name, void (API::*call)(const QString&, const QString&, const QString&, API::ErrorCompletion),
                           QString path, QString idKey) {
        // The id is sent first as i%2Fd%3F%26%3D%23, then the app query. Every delete is a Write
        // that accepts only 200.
        return ProductsOperation{name, [call](API& api, const Fixture&, ProductsOutcomes& o) { (api.*call)("i/d?&=#", AppId, Version, o.error()); },
                         "DELETE", "/rest/" + path + "?" + idKey + "=i%2Fd%3F%26%3D%23&" + EncodedApp, "", Kind::Write,
                         {200}, {}};
    };

    // createCategory sends active=1 although the category is inactive, while updateCategory sends
    // active=0 and names the image as filename. updateProduct carries everything in its query and
    // has no multipart body. Option, option-set and menu-set creates put name before the app
    // fields. Only getListProducts does not accept 404.
    return {
        read("getCategories", &API::getCategories, "getcategories", "categories", reads),
        {"createCategory", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.createCategory(f.category, AppId, Version, o.id()); },
         "POST", "/rest/createcategory", "createcategory", Kind::Create, both,
         // Always "active" 1; no subtitle, since the category has none.
         app + QStringList{"active=1", cafe, "ovId=ov-1", "imageName=photo.jpg", "offset=7"} + image},
        {"updateCategory", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.updateCategory(f.category, AppId, Version, o.error()); },
         "POST", "/rest/updatecategory", "", Kind::Write, writes,
         app + QStringList{"offset=7", "active=0", "categoryId=cat1", cafe, "filename=photo.jpg", "ovId=ov-1"} + image},
        remove("deleteCategory", &API::deleteCategory, "deletecategory", "categoryId"),

        read("getListProducts", &API::getListProducts, "getlistproducts", "productslist", {200}),
        read("getProducts", &API::getProducts, "getproducts", "products", reads),
        {"createProduct", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.createProduct(f.product, AppId, Version, o.value()); },
         "POST", "/rest/createproduct", "createproduct", Kind::ProductCreate, both,
         app + QStringList{"active=1", "name=Tea+Milk=1&2", "subtitle=Hot", "categoryId=cat1",
                           "modifierSets=" + pointers("ModifierSet", {"ms1", "ms2"}), "taxes=[]", "imageName=photo.jpg",
                           "offset=3"} + image},
        {"updateProduct", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.updateProduct(f.product, AppId, Version, o.error()); },
         "POST",
         "/rest/updateproduct?" + EncodedApp
             + "&productId=prod1&name=Tea%2BMilk%3D1%262&subtitle=Hot&filename=photo.jpg&fileChecksum=C0FFEE&offset=3",
         "", Kind::Write, writes, {}},
        remove("deleteProduct", &API::deleteProduct, "deleteproduct", "productId"),

        read("getOptionItems", &API::getOptionItems, "getoptions", "options", reads),
        // An option without a name still sends "name".
        {"createOptionItem", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.createOptionItem(f.option, AppId, Version, o.id()); },
         "POST", "/rest/createoption", "createoption", Kind::Create, creates, QStringList{"name=", "price=-250"} + app},
        {"updateOptionItem", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.updateOptionItem(f.option, AppId, Version, o.error()); },
         "POST", "/rest/updateoption", "", Kind::Write, writes, QStringList{"optionId=opt1", "name=", "price=-250"} + app},
        read("getOptionSets", &API::getOptionSets, "getmodifiersets", "modifiersets", reads),
        // No description: the set has none.
        {"createOptionSet", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.createOptionSet(f.optionSet, AppId, Version, o.id()); },
         "POST", "/rest/createmodifierset", "createmodifierset", Kind::Create, creates,
         QStringList{"name=Size"} + app + QStringList{options}},
        {"updateOptionSet", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.updateOptionSet(f.optionSet, AppId, Version, o.error()); },
         "POST", "/rest/updatemodifierset", "", Kind::Write, writes,
         QStringList{"modifierSetId=ms1", "name=Size"} + app + QStringList{options}},
        remove("deleteOptionSet", &API::deleteOptionSet, "deletemodifierset", "modifiersetId"),

        read("getMenus", &API::getMenus, "getmenus", "menus", reads),
        // The image goes before and after the sets.
        {"createMenu", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.createMenu(f.menu, AppId, Version, o.id()); },
         "POST", "/rest/createmenu", "createmenu", Kind::Create, creates,
         QStringList{"name="} + app + QStringList{"active=1", "price=1290", "filename=photo.jpg"} + image
             + QStringList{menuSets, "imageName=photo.jpg"} + image},
        {"updateMenu", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.updateMenu(f.menu, AppId, Version, o.error()); },
         "POST", "/rest/updatemenu", "", Kind::Write, writes,
         app + QStringList{"active=1", "menuId=menu1", "name=", "price=1290", menuSets, "filename=photo.jpg"} + image},
        remove("deleteMenu", &API::deleteMenu, "deletemenu", "menuId"),
        read("getMenuSets", &API::getMenuSets, "getsets", "sets", reads),
        {"createMenuSet", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.createMenuSet(f.menuSet, AppId, Version, o.id()); },
         "POST", "/rest/createset", "createset", Kind::Create, creates, QStringList{"name=Drinks"} + app + QStringList{products}},
        {"updateMenuSet", [](API& api, const Fixture& f, ProductsOutcomes& o) { api.updateMenuSet(f.menuSet, AppId, Version, o.error()); },
         "POST", "/rest/updateset", "", Kind::Write, writes,
         QStringList{"setId=s1", "name=Drinks"} + app + QStringList{products}},
        remove("deleteMenuSet", &API::deleteMenuSet, "deleteset", "setId"),
    };
}

// The payload under op.key is {"objectId":"new-1"}. Read and ProductCreate report it whole, Create
// extracts its objectId and quotes it, and Write reports ok.
QString success(const ProductsOperation& op)
{
    switch (op.kind) {
    case Kind::Read:
    case Kind::ProductCreate:
        return R"({"objectId":"new-1"})";
    case Kind::Create:
        return "\"new-1\"";
    case Kind::Write:
        return "ok";
    }
    return {};
}

// Reads report the StoreAPI domain and every other kind StoreProductsAPI, and only writes lack the
// none prefix. For example, createMenu answered 500 gives none E[StoreProductsAPI 500 'Nope'].
QString refusal(const ProductsOperation& op, int result)
{
    const QString domain = op.kind == Kind::Read ? "StoreAPI" : "StoreProductsAPI";
    const QString error = QString("E[%1 %2 'Nope']").arg(domain).arg(result);
    return op.kind == Kind::Write ? error : "none " + error;
}

}

// First in the file, so that the threads race to make the client.
TEST(StoreProductsAPI, OneClientForEveryThread)
{
    // Eight threads each record the address sharedManager returns, and all eight must match the
    // address the main thread gets afterwards.
    std::vector<API*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &API::sharedManager(); });
    // Joined before reading, so every slot has been written.
    for (std::thread& thread : threads)
        thread.join();
    for (API* api : seen)
        EXPECT_EQ(api, &API::sharedManager());
}

TEST_F(StoreProductsTest, EveryOperationSendsItsFormAndAcceptsItsResults)
{
    const QList<ProductsOperation> ops = productsOperations();
    // The count guards the table: an entry dropped from or added to the list fails here.
    ASSERT_EQ(ops.size(), 24);
    for (const ProductsOperation& op : ops) {
        const QByteArray path = op.target.section('?', 0, 0).toUtf8();
        // Each operation meets a success and a refusal code, as its accepted list decides.
        for (const int result : {200, 201, 404, 500}) {
            SCOPED_TRACE(QString("%1 answered %2").arg(op.name).arg(result).toStdString());
            server.clearRequests();
            // The payload sits under the operation's own key. For example, getcategories gets
            // {"categories":{"objectId":"new-1"}}, and writes, whose key is empty, get it under
            // "".
            const QByteArray content = "{\"" + op.key.toUtf8() + "\":{\"objectId\":\"new-1\"}}";
            // The body also carries message "Nope", which refusal expects as the error
            // description.
            server.route("*", path, answer("{\"result\":" + QByteArray::number(result) + ",\"message\":\"Nope\",\"content\":"
                                           + content + "}"));

            const QString outcome = run([&](ProductsOutcomes& o) { op.start(API::sharedManager(), fixture, o); });
            EXPECT_EQ(text(outcome), text(op.accepted.contains(result) ? success(op) : refusal(op, result)));

            const QList<LocalHttpServer::Request> requests = server.requests();
            ASSERT_EQ(requests.size(), 1);
            const LocalHttpServer::Request& request = requests.first();
            EXPECT_EQ(request.method.toStdString(), op.method.toStdString());
            const QByteArray target = request.path + (request.rawQuery.isEmpty() ? "" : "?" + request.rawQuery);
            EXPECT_EQ(target.toStdString(), text(op.target));
            // Multipart operations must declare multipart/form-data and send their parts in this
            // exact order.
            if (!op.parts.isEmpty()) {
                EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data"));
                EXPECT_EQ(text(partLines(request)), text(op.parts));
            } else {
                EXPECT_TRUE(request.body.isEmpty());
            }
            // updateProduct sends an empty body yet must still declare a URL-encoded form.
            if (op.name == "updateProduct")
                EXPECT_EQ(request.header("Content-Type").toStdString(), "application/x-www-form-urlencoded");
        }
    }
}

TEST_F(StoreProductsTest, AnswersTheServerDoesNotSendAsAgreedAreFailures)
{
    struct Case {
        QString operation;
        LocalHttpServer::Answer answer;
        QString outcome;
    };
    // A result given as the text "200" or "201 Created" is read as its number. A missing result is
    // code 0 carrying the message, and a null result or message, or an array body, gives code 0
    // with an empty description. An HTTP 500, a truncated body or an HTML content type yields the
    // HTTP client's error. createProduct passes a plain string payload through. A 204 on a delete
    // is refused.
    const QList<Case> cases = {
        {"getCategories", answer(R"({"result":"200","content":{"categories":[{"name":"A"}]}})"), R"([{"name":"A"}])"},
        {"getCategories", answer(R"({"result":404})"), "none"},
        {"getCategories", answer(R"({"message":"Who?"})"), "none E[StoreAPI 0 'Who?']"},
        {"getCategories", answer(R"({"result":null,"message":null})"), "none E[StoreAPI 0 '']"},
        {"getCategories", answer(R"([200])"), "none E[StoreAPI 0 '']"},
        // Failed requests keep the HTTP client's error, whatever the body says.
        {"getCategories", answer(R"({"result":200})", 500), "none E[HTTP 500]"},
        {"getCategories", answer("{\"result\":", 200), "none E[HTTP 200]"},
        {"getCategories", answer(R"({"result":200})", 200, "text/html"), "none E[HTTP 200]"},
        {"getListProducts", answer(R"({"result":404,"message":"Empty"})"), "none E[StoreAPI 404 'Empty']"},
        {"createCategory", answer(R"({"result":"201 Created","content":{"createcategory":{"objectId":"c9"}}})"), "\"c9\""},
        {"createCategory", answer(R"({"result":201,"content":{"createcategory":{}}})"), "none"},
        {"createProduct", answer(R"({"result":201,"content":{"createproduct":"p9"}})"), "\"p9\""},
        // A write's error status with the service's own JSON is its refusal;
        // a gateway's page (or JSON) in its place is the HTTP client's error.
        {"createCategory", answer(R"({"result":400,"message":"No name"})", 400), "none E[StoreProductsAPI 400 'No name']"},
        {"createCategory", answer("<html><h1>502 Bad Gateway</h1></html>", 502, "text/html"), "none E[HTTP 502]"},
        {"createProduct", answer(R"({"message":"Endpoint request timed out"})", 504), "none E[HTTP 504]"},
        {"deleteCategory", answer(R"({"result":204})"), "E[StoreProductsAPI 204 '']"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.toStdString());
        // The route is set inside the start function, just before the call, so each case answers
        // with its own body.
        const QString outcome = run([&](ProductsOutcomes& o) {
            API& api = API::sharedManager();
            if (c.operation == "getCategories") {
                server.route("GET", "/rest/getcategories", c.answer);
                api.getCategories(AppId, Version, o.value());
            } else if (c.operation == "getListProducts") {
                server.route("GET", "/rest/getlistproducts", c.answer);
                api.getListProducts(AppId, Version, o.value());
            } else if (c.operation == "createCategory") {
                server.route("POST", "/rest/createcategory", c.answer);
                api.createCategory(fixture.category, AppId, Version, o.id());
            } else if (c.operation == "createProduct") {
                server.route("POST", "/rest/createproduct", c.answer);
                api.createProduct(fixture.product, AppId, Version, o.value());
            } else {
                server.route("DELETE", "/rest/deletecategory", c.answer);
                api.deleteCategory("c1", AppId, Version, o.error());
            }
        });
        EXPECT_EQ(text(outcome), text(c.outcome));
    }
}

TEST_F(StoreProductsTest, ImagePartsGoOnlyWhenTheFileInsideTheFolderCanBeRead)
{
    const QString created = R"({"result":201,"content":{"createcategory":{"objectId":"c1"}}})";
    server.route("POST", "/rest/createcategory", answer(created.toUtf8()));
    const auto names = [](const LocalHttpServer::Request& request) {
        QStringList list;
        for (const auto& part : request.multipartParts())
            list << part.name;
        return list;
    };
    // The fields createCategory sends when no image part goes, in their order.
    const QStringList withoutImage = {"appId", "version", "active", "name", "ovId", "imageName", "offset"};

    // Present: the parts carry the bytes read during the call, even when the
    // file and the entity change before the request leaves.
    {
        // A copy, so renaming it after the call shows whether the call captured the fields when it
        // was made.
        StoreCategory category = fixture.category;
        ProductsOutcomes outcomes;
        API::sharedManager().createCategory(category, AppId, Version, outcomes.id());
        // Removed right after the call returns; the request must still carry the bytes.
        QFile::remove(fixture.dir.filePath("photo.jpg"));
        category.setName("Changed");
        ASSERT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); }));
        const LocalHttpServer::Request request = server.requests().last();
        EXPECT_EQ(text(names(request)), text(withoutImage + QStringList({"fileChecksum", "imageFile"})));
        EXPECT_EQ(request.multipartParts().last().data.toStdString(), ImageBytes.toStdString());
        // Index 3 is the name part, after appId, version and active, and it keeps the name held
        // when the call was made.
        EXPECT_EQ(request.multipartParts().value(3).data.toStdString(), "Café \"Best\" & co");
    }

    // Missing file, a name that leaves the folder, a folder in the file's place:
    // every other field goes, no image part and no error.
    QDir(fixture.dir.path()).mkpath("inner/folder.jpg");
    // Lies in the top folder: reachable from inner only through "../", and absent under an empty
    // folder.
    QFile outside(fixture.dir.filePath("outside.jpg"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(ImageBytes);
    outside.close();
    struct Row {
        QString folder, name;
    };
    // In order: photo.jpg, already removed above; a name that climbs out of its folder; a
    // directory; and an empty folder.
    for (const Row& row : {Row{fixture.dir.path(), "photo.jpg"}, Row{fixture.dir.filePath("inner"), "../outside.jpg"},
                           Row{fixture.dir.filePath("inner"), "folder.jpg"}, Row{"", "outside.jpg"}}) {
        SCOPED_TRACE(row.name.toStdString());
        StoreCategory category = fixture.category;
        category.setImagePath(row.folder);
        category.setImageName(row.name);
        server.clearRequests();
        // Each still succeeds with id c1, so a missing image is neither an error nor a reason to
        // skip the request.
        EXPECT_EQ(text(run([&](ProductsOutcomes& o) { API::sharedManager().createCategory(category, AppId, Version, o.id()); })),
                  "\"c1\"");
        EXPECT_EQ(text(names(server.requests().value(0))), text(withoutImage));
    }

    // The menu create, which names its image twice, then sends neither pair.
    server.route("POST", "/rest/createmenu", answer(R"({"result":201,"content":{"createmenu":{"objectId":"m1"}}})"));
    StoreCategory menu = fixture.menu;
    // A file that does not exist: filename and imageName still go, but neither checksum-and-file
    // pair does.
    menu.setImageName("gone.jpg");
    EXPECT_EQ(text(run([&](ProductsOutcomes& o) { API::sharedManager().createMenu(menu, AppId, Version, o.id()); })), "\"m1\"");
    EXPECT_EQ(text(names(server.requests().last())),
              text({"name", "appId", "version", "active", "price", "filename", "sets", "imageName"}));
}

TEST_F(StoreProductsTest, ListsOfReferencesAreJSONArraysOfPointers)
{
    server.route("POST", "/rest/createset", answer(R"({"result":201,"content":{"createset":{"objectId":"s"}}})"));
    server.route("POST", "/rest/createproduct", answer(R"({"result":201,"content":{"createproduct":"p"}})"));
    struct Row {
        QStringList ids;
        QString text;
    };
    // Empty, one-element and two-element lists, then an id with quotes inside. %1 is replaced by
    // each field's class name below.
    const QList<Row> rows = {
        {{}, "[]"},
        {{"a1"}, R"([{"__type":"Pointer","className":"%1","objectId":"a1"}])"},
        {{"a1", "b2"},
         R"([{"__type":"Pointer","className":"%1","objectId":"a1"},{"__type":"Pointer","className":"%1","objectId":"b2"}])"},
        // An id from a server answer cannot close its string early.
        {{"x\",\"className\":\"User"}, R"([{"__type":"Pointer","className":"%1","objectId":"x\",\"className\":\"User"}])"},
    };
    // Returns "missing" when no part has the name, so an absent field fails with a clear value.
    const auto field = [](const LocalHttpServer::Request& request, const QString& name) {
        for (const auto& part : request.multipartParts())
            if (part.name == name)
                return QString::fromUtf8(part.data);
        return QString("missing");
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        StoreMenuSet menuSet;
        menuSet.setProductItems(row.ids);
        StoreProduct product;
        QList<StoreProductOptionSetPtr> optionSets;
        for (const QString& id : row.ids)
            optionSets << withId<StoreProductOptionSet>(id);
        product.setOptionSets(optionSets);

        server.clearRequests();
        // Each run waits for its own completion, so the two requests arrive in this order.
        run([&](ProductsOutcomes& o) { API::sharedManager().createMenuSet(menuSet, AppId, Version, o.id()); });
        run([&](ProductsOutcomes& o) { API::sharedManager().createProduct(product, AppId, Version, o.value()); });
        const QList<LocalHttpServer::Request> requests = server.requests();
        ASSERT_EQ(requests.size(), 2);
        // The same ids must become Product pointers in setProducts and ModifierSet pointers in
        // modifierSets.
        EXPECT_EQ(text(field(requests[0], "setProducts")), text(QString(row.text).replace("%1", "Product")));
        EXPECT_EQ(text(field(requests[1], "modifierSets")), text(QString(row.text).replace("%1", "ModifierSet")));
    }
    // A product whose option sets were never given sends an empty list too.
    server.clearRequests();
    // A default product, whose option sets were never set.
    run([&](ProductsOutcomes& o) { API::sharedManager().createProduct(StoreProduct(), AppId, Version, o.value()); });
    EXPECT_EQ(text(field(server.requests().value(0), "modifierSets")), "[]");
}

TEST_F(StoreProductsTest, OverlappingCallsCompleteInTheOrderOfTheirAnswers)
{
    LocalHttpServer::Answer slow = answer(R"({"result":200,"content":{"categories":["slow"]}})");
    // The categories answer is held back 300 ms, so the products request, sent second, is answered
    // first.
    slow.delayMs = 300;
    server.route("GET", "/rest/getcategories", slow);
    server.route("GET", "/rest/getproducts", answer(R"({"result":200,"content":{"products":["fast"]}})"));

    ProductsOutcomes outcomes;
    API::sharedManager().getCategories(AppId, Version, outcomes.value());
    API::sharedManager().getProducts(AppId, Version, outcomes.value());
    ASSERT_TRUE(waitUntil([&] { return outcomes.lines.size() == 2; }));
    // Completions follow the order of the answers, not the order of the calls.
    EXPECT_EQ(text(outcomes.lines), text({R"(["fast"])", R"(["slow"])"}));
    EXPECT_FALSE(outcomes.offMainThread);
}
