/*
 * Tests ProductManager against the fixture's test server and a temporary folder of picture files.
 * Helpers write a picture, create a product through createProductFromInfos, read back the stored
 * Product row and run updates. The assertions pin the mapping from product fields to server
 * columns and the upload of a picture file, with its checksum, only when its bytes changed. They
 * also cover refused or out-of-folder pictures, dictionary updates that skip values of the wrong
 * kind, and deletion. The static tests check the conversions between item dictionaries and cloud
 * objects without a server.
 */
#include "Platform/ParseQuery.h"
#include "Store/ProductManager.h"

#include "CloudTestSupport.h"

namespace {

using IdOutcome = Outcome<std::optional<QString>, std::optional<Error>>;
using StatusOutcome = Outcome<std::optional<Error>>;

class ProductManagerTest : public ParseFolderTest {
protected:
    // Writes the bytes to the folder under `name` and records the folder itself as imagePath.
    // create() turns that into the full file path, while updates join imagePath and imageName
    // themselves.
    StoreProductPtr productWithPicture(const QByteArray& picture, const QString& name = "tea.png")
    {
        auto product = std::make_shared<StoreProduct>();
        product->setName(QString("Tea"));
        product->setImageName(name);
        writeFile(folder.filePath(name), picture);
        product->setImagePath(folder.path());
        return product;
    }

    // Creates the product and gives its stored columns.
    QString create(const StoreProductPtr& product)
    {
        // Works on a copy so the caller's product keeps the folder as imagePath for later update
        // calls.
        const StoreProductPtr creating = std::make_shared<StoreProduct>(*product);
        if (creating->imageName())
            creating->setImagePath(folder.filePath(*creating->imageName())); // a creation reads the file at imagePath
        IdOutcome created;
        ProductManager::sharedManager().createProductFromInfos(creating, created.callback());
        EXPECT_TRUE(created.wait());
        EXPECT_FALSE(created.get<1>());
        // Returns an empty string when no id came back; callers assert it is non-empty.
        return created.get<0>().value_or(QString());
    }

    // Reads the row straight from the test server, giving an empty map when the object does not
    // exist.
    QVariantMap stored(const QString& objectId) { return server->fetch("Product", objectId).value_or(QVariantMap()); }

    // Returns the update's error, or nullopt on success, after waiting for the completion.
    std::optional<Error> update(const StoreProductPtr& product)
    {
        StatusOutcome done;
        ProductManager::sharedManager().updateProduct(product, done.callback());
        EXPECT_TRUE(done.wait());
        return done.get<0>();
    }
};

}

TEST_F(ProductManagerTest, CreatesWithTheProductsFlagPlacePriceAndPicture)
{
    // A picture whose bytes are kept, so the checksum and the downloaded file can be compared with
    // them.
    const QByteArray picture = pngBytes(Qt::red);
    StoreProductPtr product = productWithPicture(picture);
    product->setActive(false);
    product->setIndex(3);
    product->setIndexInCategory(2);
    product->setUnitPrice(1250);
    product->setCategoryId(QString("cat1"));
    // The explicit length keeps the leading NUL byte, which a C-string constructor would stop at.
    product->setDescriptionData(QByteArray("\x00rtfd", 5));
    product->setDescriptionHTML(QString("<b>Tea</b>"));
    // Counted before creation so the test can require exactly one new stored file.
    const int filesBefore = server->storedFileCount();

    const QString id = create(product);
    ASSERT_FALSE(id.isEmpty());
    // `columns` is the raw row, so pointers and bytes appear as their JSON maps
    // (className/objectId, __type/base64).
    const QVariantMap columns = stored(id);
    EXPECT_EQ(columns.value("active"), QVariant(false)); // a JSON boolean, and the product's own flag
    EXPECT_EQ(columns.value("offset").toInt(), 3);
    EXPECT_EQ(columns.value("indexInCategory").toInt(), 2);
    EXPECT_EQ(columns.value("size1Price").toInt(), 1250); // hundredths, unconverted
    EXPECT_EQ(columns.value("name").toString(), "Tea");
    EXPECT_EQ(columns.value("descData").toMap().value("__type"), "Bytes");
    EXPECT_EQ(QByteArray::fromBase64(columns.value("descData").toMap().value("base64").toByteArray()), QByteArray("\x00rtfd", 5));
    EXPECT_EQ(columns.value("categoryId").toMap().value("className"), "Category");
    EXPECT_EQ(columns.value("categoryId").toMap().value("objectId"), "cat1");
    EXPECT_EQ(columns.value("filename").toString(), "tea.png");
    // The checksum column must equal the MD5 text of the picture bytes that were written.
    EXPECT_EQ(columns.value("fileChecksum").toString(), md5Text(picture));
    EXPECT_EQ(server->download(QUrl(columns.value("imageFile").toMap().value("url").toString())), picture);
    EXPECT_EQ(server->storedFileCount(), filesBefore + 1);
}

// Runs three updates on one product. With the stored checksum and file set, no file is uploaded.
// With no checksum and new bytes, a new file and checksum are stored. With the file gone, the
// picture columns are left as they were.
TEST_F(ProductManagerTest, UpdatesStoreAPictureOnlyWhenItsBytesChanged)
{
    const QByteArray picture = pngBytes(Qt::blue);
    StoreProductPtr product = productWithPicture(picture);
    const QString id = create(product);
    ASSERT_FALSE(id.isEmpty());
    const QVariantMap first = stored(id);
    product->setObjectId(id);
    product->setName(QString("Black tea"));
    product->setUnitPrice(990);
    product->setActive(true);

    // Unchanged bytes: no file, the recorded columns written again.
    product->setChecksum(first.value("fileChecksum").toString());
    product->setImageFile(ParseFile::fromJSON(first.value("imageFile").toMap()));
    int files = server->storedFileCount();
    ASSERT_FALSE(update(product));
    QVariantMap columns = stored(id);
    EXPECT_EQ(server->storedFileCount(), files);
    EXPECT_EQ(columns.value("name").toString(), "Black tea");
    EXPECT_EQ(columns.value("size1Price").toInt(), 990);
    // Columns for values the product never set are not written at all, rather than written as
    // null.
    EXPECT_FALSE(columns.contains("size2Price"));
    EXPECT_FALSE(columns.contains("size1Label"));
    EXPECT_EQ(columns.value("fileChecksum"), first.value("fileChecksum"));
    EXPECT_EQ(columns.value("imageFile").toMap().value("name"), first.value("imageFile").toMap().value("name"));

    // No recorded checksum (or another one): the picture is stored again.
    product->setChecksum(std::nullopt);
    const QByteArray changed = pngBytes(Qt::green);
    writeFile(folder.filePath("tea.png"), changed);
    ASSERT_FALSE(update(product));
    columns = stored(id);
    EXPECT_EQ(server->storedFileCount(), files + 1);
    EXPECT_EQ(columns.value("fileChecksum").toString(), md5Text(changed));
    // A second upload gets a new stored file name, so the imageFile name must differ from the
    // first one.
    EXPECT_NE(columns.value("imageFile").toMap().value("name"), first.value("imageFile").toMap().value("name"));

    // A missing picture file leaves the stored picture columns alone.
    QFile::remove(folder.filePath("tea.png"));
    product->setName(QString("Gone"));
    // A missing local file is not an error; only the other columns change.
    ASSERT_FALSE(update(product));
    const QVariantMap after = stored(id);
    EXPECT_EQ(after.value("name").toString(), "Gone");
    EXPECT_EQ(after.value("fileChecksum"), columns.value("fileChecksum"));
    EXPECT_EQ(after.value("imageFile"), columns.value("imageFile"));
}

// The .html name makes the test server refuse the upload. The update must then report an error
// from ParseClient's domain and leave filename, checksum and imageFile as they were before.
TEST_F(ProductManagerTest, AFailedFileSaveWritesNoPictureColumns)
{
    StoreProductPtr product = productWithPicture(pngBytes(Qt::red));
    const QString id = create(product);
    ASSERT_FALSE(id.isEmpty());
    const QVariantMap before = stored(id);

    // The backend refuses files of this kind: nothing of the picture may be
    // recorded, or later saves would take it for stored.
    StoreProductPtr refused = productWithPicture(pngBytes(Qt::yellow), "tea.html");
    refused->setObjectId(id);
    refused->setName(QString("Refused"));
    const std::optional<Error> error = update(refused);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, ParseClient::ErrorDomain);
    const QVariantMap after = stored(id);
    EXPECT_EQ(after.value("filename"), before.value("filename"));
    EXPECT_EQ(after.value("fileChecksum"), before.value("fileChecksum"));
    EXPECT_EQ(after.value("imageFile"), before.value("imageFile"));

    // A creation whose picture is refused creates nothing and gives no id.
    StoreProductPtr fresh = productWithPicture(pngBytes(Qt::cyan), "new.html");
    // Creation reads the file at imagePath, so it is given the full path here.
    fresh->setImagePath(folder.filePath("new.html"));
    const int products = server->findAll("Product").value_or(QVariantList()).size();
    IdOutcome created;
    ProductManager::sharedManager().createProductFromInfos(fresh, created.callback());
    ASSERT_TRUE(created.wait());
    // Refusal yields no id and an error, and the product count is unchanged: nothing half-created
    // remains.
    EXPECT_FALSE(created.get<0>());
    EXPECT_TRUE(created.get<1>());
    EXPECT_EQ(server->findAll("Product").value_or(QVariantList()).size(), products);
}

// imagePath is the "inner" folder. "../secret.png" would reach a real PNG outside it, and
// "notes.png" exists but holds text. Both updates succeed, yet no file is stored and no filename
// column is written.
TEST_F(ProductManagerTest, NamesThatLeaveTheFolderOrAreNoPictureAreNotSent)
{
    const QString id = create(std::make_shared<StoreProduct>());
    ASSERT_FALSE(id.isEmpty());
    QDir(folder.path()).mkpath("inner");
    writeFile(folder.filePath("secret.png"), pngBytes(Qt::red));
    writeFile(folder.filePath("inner/notes.png"), "not a picture");
    const int files = server->storedFileCount();
    for (const QString& name : {QString("../secret.png"), QString("notes.png")}) {
        auto product = std::make_shared<StoreProduct>();
        product->setObjectId(id);
        product->setImageName(name);
        product->setImagePath(folder.filePath("inner"));
        ASSERT_FALSE(update(product)) << name.toStdString();
    }
    EXPECT_EQ(server->storedFileCount(), files);
    EXPECT_FALSE(stored(id).contains("filename"));
}

// Each entry tests one key and one kind. Keys whose value has the wrong type for their column are
// skipped without failing the update. The completion hands back the dictionary it was given.
TEST_F(ProductManagerTest, UpdatesFromAnItemDictionaryWritingOnlyValuesOfTheRightKind)
{
    const QString id = create(std::make_shared<StoreProduct>());
    ASSERT_FALSE(id.isEmpty());
    const QVariantMap infos{
        {"active", QString("1")}, // text: skipped, the stored flag stays
        {"DataManagerItemTitle", QString("Scone")},
        {"DataManagerItemSubTitle", 12}, // a number: skipped
        {"DataManagerItemCategoryUUID", QString("cat9")},
        {ParseItemIndex, 4},
        {ParseItemIndexInCategory, QString("5")},
        {"DataManagerItemSize1Price", 350},
        {"DataManagerItemSize2Price", 500},
        {"DataManagerItemSize2Label", QString("Large")},
        {"DataManagerItemSize3Label", false}, // not text: skipped
        // No "descData" here: the test server's PostgreSQL adapter cannot
        // update a Bytes column (creating one works, see above).
    };
    Outcome<std::optional<QVariantMap>, std::optional<Error>> done;
    ProductManager::sharedManager().updateProduct(id, infos, done.callback());
    ASSERT_TRUE(done.wait());
    ASSERT_FALSE(done.get<1>()) << done.get<1>()->description.toStdString();
    // The completion's map is the input dictionary unchanged, not the stored columns.
    EXPECT_EQ(done.get<0>(), infos);

    const QVariantMap columns = stored(id);
    EXPECT_EQ(columns.value("active"), QVariant(false)); // as created
    EXPECT_EQ(columns.value("name").toString(), "Scone");
    EXPECT_FALSE(columns.contains("subtitle"));
    EXPECT_EQ(columns.value("categoryId").toMap().value("objectId"), "cat9");
    EXPECT_EQ(columns.value("offset").toInt(), 4);
    EXPECT_EQ(columns.value("indexInCategory").toInt(), 0);
    EXPECT_EQ(columns.value("size1Price").toInt(), 350);
    EXPECT_EQ(columns.value("size2Price").toInt(), 500);
    EXPECT_EQ(columns.value("size2Label").toString(), "Large");
    EXPECT_FALSE(columns.contains("size3Label"));

    // The stored object read back as an item dictionary.
    Outcome<ParseObjectPtr, std::optional<Error>> read;
    // Reads the object back through ParseQuery so dictionaryFromCloudObject is checked on what the
    // server returned.
    ParseQuery("Product").getObjectInBackgroundWithId(id, read.callback());
    ASSERT_TRUE(read.wait());
    ASSERT_TRUE(read.get<0>());
    const QVariantMap item = ProductManager::dictionaryFromCloudObject(read.get<0>());
    // The object id appears under both "objectId" and "DataManagerItemUUID".
    EXPECT_EQ(item.value("objectId"), id);
    EXPECT_EQ(item.value("DataManagerItemUUID"), id);
    EXPECT_EQ(item.value("DataManagerItemCategoryUUID"), "cat9");
    EXPECT_EQ(item.value("active"), QVariant(false));
    EXPECT_EQ(item.value("DataManagerItemTitle"), "Scone");
    EXPECT_EQ(item.value(ParseItemIndex).toInt(), 4);
    EXPECT_EQ(item.value("DataManagerItemSize2Label"), "Large");
    EXPECT_EQ(item.value("DataManagerItemSize1Price").toInt(), 350);
}

// Two products are created with old rich bytes in descData. One is retyped through updateProduct
// with a product, the other through the dictionary overload. Although both roads supply new rich
// bytes, the stored descData must end null while desc and descHTML take the new text.
TEST_F(ProductManagerTest, AnUpdateOfATypedDescriptionIsTakenByTheServer)
{
    // Created with its rich copy, as a pushed or new product is; then its
    // description retyped, through either road of an update.
    const auto created = [&] {
        // Created with a name, a plain description and rich bytes, so descData starts as a Bytes
        // column.
        auto product = std::make_shared<StoreProduct>();
        product->setName(QString("Teapot"));
        product->setDescriptionText(QString("Cast iron."));
        // The length 8 keeps the embedded NUL byte and what follows it.
        product->setDescriptionData(QByteArray("rtfd\x00old", 8));
        const QString id = create(product);
        EXPECT_EQ(stored(id).value("descData").toMap().value("__type"), "Bytes");
        return id;
    };
    const QByteArray retyped("rtfd\x00new", 8);

    const QString first = created();
    auto product = std::make_shared<StoreProduct>();
    product->setObjectId(first);
    product->setName(QString("Teapot"));
    product->setUnitPrice(1250);
    product->setDescriptionText(QString("Cast iron, 1 litre."));
    product->setDescriptionHTML(QString("<p>Cast iron, 1 litre.</p>"));
    product->setDescriptionData(retyped);
    const std::optional<Error> error = update(product);
    ASSERT_FALSE(error) << error->description.toStdString();

    const QString second = created();
    Outcome<std::optional<QVariantMap>, std::optional<Error>> done;
    ProductManager::sharedManager().updateProduct(second,
                                                  {{"DataManagerItemDescription", QString("Cast iron, 1 litre.")},
                                                   {"DataManagerItemDescriptionHTML", QString("<p>Cast iron, 1 litre.</p>")},
                                                   {"DataManagerItemDescriptionData", retyped}},
                                                  done.callback());
    ASSERT_TRUE(done.wait());
    ASSERT_FALSE(done.get<1>()) << done.get<1>()->description.toStdString();

    for (const QString& id : {first, second}) {
        const QVariantMap columns = stored(id);
        EXPECT_EQ(columns.value("desc").toString(), "Cast iron, 1 litre.");
        EXPECT_EQ(columns.value("descHTML").toString(), "<p>Cast iron, 1 litre.</p>");
        // The rich copy of the old text is gone rather than left to disagree.
        EXPECT_TRUE(columns.value("descData").isNull()) << columns.value("descData").toMap().value("base64").toString().toStdString();
    }
    // The product road also writes its other fields, so the price set on the product must be
    // stored.
    EXPECT_EQ(stored(first).value("size1Price").toInt(), 1250);
}

// With a completion, deletion reports true once the row is gone. Without one, the test polls the
// server until the second row disappears, up to the 20000 limit.
TEST_F(ProductManagerTest, DeletesWithOrWithoutACompletion)
{
    const QString first = create(std::make_shared<StoreProduct>());
    const QString second = create(std::make_shared<StoreProduct>());
    Outcome<bool, std::optional<Error>> deleted;
    ProductManager::sharedManager().deleteProductWithId(first, deleted.callback());
    ASSERT_TRUE(deleted.wait());
    EXPECT_TRUE(deleted.get<0>());
    ProductManager::sharedManager().deleteProductWithId(second);
    EXPECT_TRUE(waitUntil([&] { return !server->fetch("Product", second); }, 20000));
    EXPECT_FALSE(server->fetch("Product", first));
}

// cloudObjectFromDictionary leaves the object id unset. It writes explicit null values for a
// missing category id, index and index in category, but it does not add a filename key.
TEST(ProductManagerDictionaries, CloudObjectFromADictionaryNullsWhatIsAbsent)
{
    const ParseObjectPtr bare = ProductManager::cloudObjectFromDictionary({{"DataManagerItemTitle", QString("Tea")}});
    EXPECT_FALSE(bare->objectId());
    for (const char* column : {"categoryId", "offset", "indexInCategory"})
        EXPECT_TRUE(ParseObject::isNull(bare->objectForKey(column))) << column;
    EXPECT_EQ(bare->objectForKey("name").toString(), "Tea");
    EXPECT_FALSE(bare->containsKey("filename"));

    const ParseObjectPtr full = ProductManager::cloudObjectFromDictionary(
        {{"categoryId", QString("c1")}, {ParseItemIndex, 2}, {ParseItemIndexInCategory, 1}, {"active", true}});
    // A category id string becomes a pointer object carrying that id.
    EXPECT_EQ(full->objectForKey("categoryId").value<ParseObjectPtr>()->objectId(), "c1");
    EXPECT_EQ(full->objectForKey("offset").toInt(), 2);
    EXPECT_EQ(full->objectForKey("active"), QVariant(true));
}

// descData given as text is read as strict Base64. Text with a line break or with characters
// outside the alphabet leaves DataManagerItemDescriptionData out of the item entirely.
TEST(ProductManagerDictionaries, DescriptionDataFromBase64Text)
{
    struct Case {
        const char* stored;
        std::optional<QByteArray> expected;
    };
    const Case cases[] = {
        {"cmljaA==", QByteArray("rich")},
        {"cmlj\naA==", std::nullopt}, // a line break is not Base64
        {"not base64!", std::nullopt},
    };
    for (const Case& c : cases) {
        // An object with only class and id, so descData is the one column under test.
        const ParseObjectPtr object = ParseObject::objectWithoutDataWithClassName("Product", "p1");
        object->setObject(QString(c.stored), "descData");
        const QVariantMap item = ProductManager::dictionaryFromCloudObject(object);
        EXPECT_EQ(item.contains("DataManagerItemDescriptionData"), c.expected.has_value()) << c.stored;
        if (c.expected)
            EXPECT_EQ(item.value("DataManagerItemDescriptionData").toByteArray(), *c.expected);
    }
}
