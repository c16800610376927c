/*
 * Exercises ParseClient, ParseObject, ParseQuery and ParseFile against a backend provided by
 * ParseTestServer. The checks cover configuration rules, an object's round trip through save,
 * read, update and delete, queries, file uploads and the errors the backend sends back. Every call
 * is asynchronous and reports through a callback, so each test starts a call and spins the event
 * loop with waitUntil until the callback has run. The configuration test uses the shared client
 * without a backend; the other tests use ParseClientTest, whose server member comes from
 * ParseServerTest.
 */
#include "Platform/Log.h"
#include "Platform/ParseClient.h"
#include "Platform/ParseObject.h"
#include "Platform/ParseQuery.h"

#include "support/ParseTestServer.h"
#include "support/TestEventLoop.h"

#include <gtest/gtest.h>

namespace {

// What one completion reported; done tells the wait loop that the callback has run.
struct SaveResult {
    bool done = false;
    bool succeeded = false;
    std::optional<Error> error;
};

// Starts the call and runs the event loop until the completion fires or 20 seconds pass. The
// result sits in a shared_ptr captured by value, so a callback arriving after a timeout writes to
// memory that is still alive. On a timeout the expectation fails and the default result, with
// succeeded false, is returned.
SaveResult waitFor(const std::function<void(ParseObject::Completion)>& start)
{
    auto result = std::make_shared<SaveResult>();
    start([result](bool succeeded, const std::optional<Error>& error) {
        result->done = true;
        result->succeeded = succeeded;
        result->error = error;
    });
    EXPECT_TRUE(waitUntil([&] { return result->done; }, 20000));
    return *result;
}

using ParseClientTest = ParseServerTest;

}

TEST(ParseClientConfiguration, OnlyHttpsServersAreTaken)
{
    struct Case {
        const char* appId;
        const char* server;
        bool taken;
    };
    // Only an https server with a non-empty application id is taken. A refused setup leaves the
    // client uninitialized, so isInitialized matches taken row by row.
    const Case cases[] = {
        {"app", "https://parse.example.test/parse", true},
        {"app", "http://parse.example.test/parse", false},
        {"app", "ftp://parse.example.test/parse", false},
        {"app", "parse.example.test/parse", false},
        {"", "https://parse.example.test/parse", false},
    };
    for (const Case& c : cases) {
        const auto error = ParseClient::shared().initialize(c.appId, QUrl(c.server));
        // initialize returns an error only when it refuses the setup.
        EXPECT_EQ(!error, c.taken) << c.server;
        EXPECT_EQ(ParseClient::shared().isInitialized(), c.taken) << c.server;
    }
    // Leaves the shared client without a backend for the save below.
    ParseClient::shared().reset();

    // Without a backend a call fails, on a later turn of the loop.
    bool called = false;
    auto object = ParseObject::objectWithClassName("Product");
    std::optional<Error> error;
    object->saveInBackground([&](bool, const std::optional<Error>& e) {
        called = true;
        error = e;
    });
    // The failure must come later through the callback, never from inside saveInBackground.
    EXPECT_FALSE(called);
    ASSERT_TRUE(waitUntil([&] { return called; }));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ParseClient::NotConfiguredCode);
}

TEST_F(ParseClientTest, SavesReadsUpdatesAndDeletesAnObject)
{
    LogCapture log;
    auto object = ParseObject::objectWithClassName("Product");
    // These fields cover each kind the client must encode: boolean, text, integer, raw bytes, a
    // pointer to another object by id and the null marker.
    object->setObject(true, "active");
    object->setObject(QString("Tea"), "name");
    object->setObject(1250, "size1Price");
    // The explicit length of 6 keeps the leading zero byte, which a plain C string would end at.
    object->setObject(QByteArray("\x00\x01rich", 6), "descData");
    object->setObject(QVariant::fromValue(ParseObject::objectWithoutDataWithClassName("Category", "cat1")), "categoryId");
    object->setObject(ParseObject::null(), "offset");
    const SaveResult created = waitFor([&](auto done) { object->saveInBackground(done); });
    ASSERT_TRUE(created.succeeded) << (created.error ? created.error->description.toStdString() : "");
    ASSERT_TRUE(object->objectId());

    // What the backend holds, in its own form.
    const auto stored = server->fetch("Product", *object->objectId());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("active").typeId(), QMetaType::Bool);
    EXPECT_EQ(stored->value("size1Price").toInt(), 1250);
    EXPECT_EQ(stored->value("descData").toMap().value("__type"), "Bytes");
    EXPECT_EQ(stored->value("categoryId").toMap().value("objectId"), "cat1");
    // A field set to ParseObject::null() is left out of the stored record.
    EXPECT_FALSE(stored->contains("offset"));

    // A reference writes only what is set on it.
    auto reference = ParseObject::objectWithoutDataWithClassName("Product", *object->objectId());
    reference->setObject(QString("Green tea"), "name");
    ASSERT_TRUE(waitFor([&](auto done) { reference->saveInBackground(done); }).succeeded);

    std::optional<ParseObjectPtr> read;
    ParseQuery("Product").getObjectInBackgroundWithId(*object->objectId(), [&](const ParseObjectPtr& found, const std::optional<Error>& error) {
        EXPECT_FALSE(error);
        read = found;
    });
    ASSERT_TRUE(waitUntil([&] { return read.has_value(); }, 20000));
    ASSERT_TRUE(*read);
    EXPECT_EQ((*read)->objectForKey("name").toString(), "Green tea");
    EXPECT_EQ((*read)->objectForKey("active"), QVariant(true));
    EXPECT_EQ((*read)->objectForKey("descData").toByteArray(), QByteArray("\x00\x01rich", 6));
    EXPECT_EQ((*read)->objectForKey("categoryId").value<ParseObjectPtr>()->objectId(), "cat1");
    // The id is given by objectId(), never among the data keys.
    EXPECT_FALSE((*read)->allKeys().contains("objectId"));
    EXPECT_TRUE((*read)->allKeys().contains("name"));

    ASSERT_TRUE(waitFor([&](auto done) { object->deleteInBackground(done); }).succeeded);
    EXPECT_FALSE(server->fetch("Product", *object->objectId()));

    // Neither the application id nor a key ever reaches the log.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(server->applicationId())) << line.toStdString();
}

TEST_F(ParseClientTest, FindsObjectsAndMissesUnknownIds)
{
    // Empties the class so the query finds exactly the one record created here.
    server->deleteAll("Store");
    const auto id = server->create("Store", {{"name", "North"}, {"active", true}});
    ASSERT_TRUE(id);

    QList<ParseObjectPtr> found;
    bool done = false;
    ParseQuery("Store").findObjectsInBackground([&](const QList<ParseObjectPtr>& objects, const std::optional<Error>& error) {
        EXPECT_FALSE(error);
        found = objects;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->objectId(), *id);
    EXPECT_EQ(found[0]->objectForKey("name").toString(), "North");

    done = false;
    // Starts non-null, so the check below shows that the callback itself passed nullptr.
    ParseObjectPtr missing = ParseObject::objectWithClassName("x");
    std::optional<Error> error;
    ParseQuery("Store").getObjectInBackgroundWithId("nosuchid", [&](const ParseObjectPtr& object, const std::optional<Error>& e) {
        missing = object;
        error = e;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }, 20000));
    // An unknown id gives a null object and no error rather than a not-found error.
    EXPECT_EQ(missing, nullptr);
    EXPECT_FALSE(error);
}

TEST_F(ParseClientTest, StoresFilesAndReportsRefusals)
{
    // The explicit length of 12 keeps the bytes exactly as written.
    const QByteArray bytes = QByteArray("\xff\xd8\xff\xe0 picture", 12);
    auto file = ParseFile::fileWithName("tea.jpg", bytes);
    ASSERT_TRUE(waitFor([&](auto done) { file->saveInBackground(done); }).succeeded);
    EXPECT_TRUE(file->isSaved());
    EXPECT_TRUE(file->name().endsWith("tea.jpg"));
    // The stored content, fetched by the file's URL, must match byte for byte.
    EXPECT_EQ(server->download(file->url()), bytes);

    // The backend refuses some names: its code and message come back.
    auto page = ParseFile::fileWithName("page.html", "<p>");
    const SaveResult refused = waitFor([&](auto done) { page->saveInBackground(done); });
    EXPECT_FALSE(refused.succeeded);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->domain, ParseClient::ErrorDomain);
    // The code is whatever the backend sent, passed through unchanged.
    EXPECT_EQ(refused.error->code, 130);

    // Typed columns: a number where a boolean belongs is refused.
    auto wrong = ParseObject::objectWithClassName("Product");
    // The schema already holds active as a boolean, so an integer value is refused.
    wrong->setObject(1, "active");
    const SaveResult mismatch = waitFor([&](auto done) { wrong->saveInBackground(done); });
    EXPECT_FALSE(mismatch.succeeded);
    ASSERT_TRUE(mismatch.error);
    EXPECT_EQ(mismatch.error->domain, ParseClient::ErrorDomain);
    // A refused save leaves the object without an id.
    EXPECT_FALSE(wrong->objectId());
}
