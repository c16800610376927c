/*
 * Runs each OrvStoreAPI call against a local HTTPS server and checks four things: the method, the
 * path and query exactly as sent, the multipart parts in order, and the one line of text each
 * completion reports. storeOperations builds a table in which every operation carries its expected
 * request and a list of canned answers, each paired with the expected outcome. The fixture routes
 * each answer and runs the operation through the shared manager. It then requires exactly one
 * completion, on the main thread, and exactly one request. ORVALIS_STORE_HOST points the API at
 * the server: SetUp sets it and TearDown removes it. Further tests cover hour formatting under
 * another locale, a dropped connection, refused calls without an app or over plain HTTP, and the
 * shared instance's ids.
 */
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "WebServices/OrvStoreAPI.h"
#include "support/CompactJson.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Turns an optional error into the text the expected outcomes use. No error gives an empty string.
// Only the two store domains include the description, because those messages come from the server
// answer. Example: domain StoreAPI, code 500, description No gives E[StoreAPI 500 'No'], while an
// HTTP 503 gives just E[HTTP 503].
QString describeStoreError(const std::optional<Error>& error)
{
    if (!error)
        return {};
    if (error->domain == "StoreAPI" || error->domain == "StoreProductsAPI")
        return QString("E[%1 %2 '%3']").arg(error->domain).arg(error->code).arg(error->description);
    return QString("E[%1 %2]").arg(error->domain).arg(error->code);
}

// Every outcome as one line of text; completions off the main thread are noted.
struct StoreOutcomes {
    QStringList lines;
    // Sticky: once any completion runs off the main thread this stays true, even if later ones run
    // on it.
    bool offMainThread = false;

    void add(const QString& line)
    {
        offMainThread |= !MainThread::isMainThread();
        lines << line;
    }
    OrvStoreAPI::ValueCompletion value()
    {
        // On error, the value text and the error text are joined by one space. The expected lines
        // show an absent value as none, so a refused read reads like "none E[StoreAPI 500 'No']".
        return [this](const QVariant& v, const std::optional<Error>& e) {
            add(e ? compact(v) + " " + describeStoreError(e) : compact(v));
        };
    }
    OrvStoreAPI::StatusCompletion status()
    {
        // A status completion reports "ok" when there is no error, and otherwise only the error
        // text.
        return [this](const std::optional<Error>& e) { add(e ? describeStoreError(e) : QString("ok")); };
    }
};

// Defaults to status 200 and a JSON content type; the cases pass another status or type to model a
// failing host or a plain-text page.
LocalHttpServer::Answer jsonAnswer(const QByteArray& body, int status = 200, const QByteArray& type = "application/json")
{
    return LocalHttpServer::Answer::text(body, status, type);
}

// An empty outcome means only the request is checked, not what the completion reported.
struct StoreCase {
    LocalHttpServer::Answer answer;
    QString outcome;
};

struct StoreOperation {
    QString name;
    // Starts the call on the given API, wiring in the completion that matches its kind: value()
    // for reads and creates, status() for writes.
    std::function<void(OrvStoreAPI&, StoreOutcomes&)> start;
    QByteArray method;
    QString target;     // path and query exactly as sent
    QStringList parts;  // multipart "name=value" in order; empty for the query forms
    // When empty, the test supplies one answer with result 200 and checks only the request.
    QList<StoreCase> cases;
};

const QString A = "app 1&x=2"; // an app id that must not split the query
// A with its space, ampersand and equals sign percent-encoded as %20, %26 and %3D; every query
// form must carry it in this form.
const QString EA = "app%201%26x%3D2";

// The zone's index is -1, so the form must carry a negative number as "-1". Fields never set here
// still appear in the expected form with the values active=0, type=1 and orderAmount=0.
StoreDeliveryZonePtr zone()
{
    auto z = std::make_shared<StoreDeliveryZone>();
    z->setObjectId("z1");
    z->setStoreId("s1");
    z->setZipcode("75001");
    z->setOrderMinAmount(150);
    z->setValue(250);
    z->setIndex(-1);
    return z;
}

// dayIndex 3 with only the morning flag set, so the expected form has morningHourActive=1 and
// afternoonHourActive=0.
StoreOpeningHoursPtr hours()
{
    auto h = std::make_shared<StoreOpeningHours>();
    h->setObjectId("h1");
    h->setDayIndex(3);
    h->setMorningActive(true);
    // morningBegin unset: left out, never sent as "now".
    h->setMorningEnd(QDateTime(QDate(2018, 12, 31), QTime(8, 30), QTimeZone::utc()));
    // 09:00 at UTC+1 (3600 seconds) is expected in the form as "2018-06-15 08:00:00", which is the
    // same instant in UTC.
    h->setAfternoonBegin(QDateTime(QDate(2018, 6, 15), QTime(9, 0), QTimeZone(3600)));
    h->setAfternoonEnd(QDateTime(QDate(2018, 6, 15), QTime(18, 0), QTimeZone::utc()));
    return h;
}

// The name holds a non-ASCII letter and an ampersand, so createStore's query must encode it as
// Caf%C3%A9%20%26%20Co. The test secret value lets the plain-HTTP test check that it never reaches
// the log.
StoreStorePtr shop(bool withImage)
{
    auto s = std::make_shared<StoreStore>();
    s->setActive(true);
    s->setStoreId("s1");
    if (withImage)
        s->setImageName("shop.jpg");
    s->setName(QString::fromUtf8("Café & Co"));
    s->setAddress("1 rue");
    s->setZipCode("75001");
    s->setCity("Paris");
    s->setDeliveryDelay(30);
    s->setTakeAwayDelay(15);
    s->setDelivery(2);
    s->setStripeActive(true);
    s->setStripeTestSecret("sk_test_SECRET");
    return s;
}

// The exact multipart order updateStore must send. Fields the shop never sets still go out empty,
// such as infos=, address2=, phoneNumber= and mail=. imageName appears only when the shop has one.
// appId is raw here because multipart values need no percent-encoding.
QStringList shopParts(bool withImage)
{
    QStringList parts = {"appId=" + A, "version=100", "active=1", "storeId=s1"};
    if (withImage)
        parts << "imageName=shop.jpg";
    parts << QString::fromUtf8("name=Café & Co") << "infos=" << "address=1 rue" << "address2=" << "zipcode=75001"
          << "city=Paris" << "phoneNumber=" << "mail=" << "delivery=2" << "deliveryDelay=30" << "takeAwayDelay=15"
          << "deliveryProvider=0" << "stripeActive=1" << "stripeLive=0" << "stripeTestSecret=sk_test_SECRET"
          << "stripeTestPublishable=" << "stripeLiveSecret=" << "stripeLivePublishable=";
    return parts;
}

QList<StoreOperation> storeOperations()
{
    // These settings carry an id, so updateGlobalSettings sends settingsId=s1, taxesIncluded=1 and
    // currencyNumericCode=978 in its query.
    auto settings = std::make_shared<StoreGlobalSettings>();
    settings->setSettingsId("s1");
    settings->setTaxesIncluded(true);
    settings->setCurrencyNumericCode(978);
    // Left at its defaults: createGlobalSettings must still send taxesIncluded=0 and
    // currencyNumericCode=0, and no settingsId.
    auto noTaxes = std::make_shared<StoreGlobalSettings>();
    auto tax = std::make_shared<StoreTaxRate>();
    tax->setObjectId("t1");
    // Unencoded, this name would add a second appId parameter; the expected queries carry it as
    // VAT%26appId%3DOTHER.
    tax->setName("VAT&appId=OTHER");
    tax->setValue(20);
    auto code = std::make_shared<StorePromoCode>();
    code->setObjectId("p1");
    code->setActive(true);
    code->setCode("WELCOME");
    code->setValue(10);
    code->setType(2);
    auto courier = std::make_shared<StoreStuartSettings>();
    courier->setStoreId("s1");
    courier->setClient_email("a@b.c");
    // This courier record has no storeId, and the expected update form still sends an empty
    // "storeId=". Its client_email, also unset, does not appear in that form.
    auto fullCourier = std::make_shared<StoreStuartSettings>();
    fullCourier->setObjectId("c1");
    fullCourier->setActive(true);
    fullCourier->setApi_client("client");
    fullCourier->setApi_secret("SECRET");
    fullCourier->setPickupCity("Lyon");
    using O = OrvStoreAPI;
    // The shared query prefix. Reads and most query writes start with it, but deleteTax,
    // deletePromoCode, deleteDeliveryZone and getStuartSettings put their id first, and sendEmail
    // has its own order.
    const QString q = "appId=" + EA + "&version=100";
    // A refusal body with result 500 and message No. The two cases below expect it from status
    // completions and from value completions, the latter prefixed by none.
    const QString refused = R"({"result":500,"message":"No"})";
    const StoreCase refusedStoreAPI = {jsonAnswer(refused.toUtf8()), "E[StoreAPI 500 'No']"};
    const StoreCase refusedValue = {jsonAnswer(refused.toUtf8()), "none E[StoreAPI 500 'No']"};

    // A string result "200" counts as success. A success without the expected content member gives
    // none and no error, while a missing result gives code 0. getGlobalSettings keeps only the
    // first list element. The create calls shown succeed on 201 and refuse 200, and
    // updateGlobalSettings and updateOpeningHours refuse 201. On 404, getTaxes gives none without
    // error, while getPromoCodes gives an empty list despite its content. deleteTax,
    // deletePromoCode and deleteDeliveryZone use DELETE and report the StoreProductsAPI domain.
    // deleteStore prefixes the message with "deletestore - ".
    return {
        {"getStoreSettings", [](O& api, StoreOutcomes& o) { api.getStoreSettings(A, "100", o.value()); }, "GET",
         "/rest/getstoresettings?" + q, {},
         {{jsonAnswer(R"({"result":"200","content":{"storesettings":{"global":{},"store":[]}}})"), R"({"global":{},"store":[]})"},
          // A success without the member is no value and no error.
          {jsonAnswer(R"({"result":200,"content":{}})"), "none"},
          {jsonAnswer(R"({"content":{}})"), "none E[StoreAPI 0 'The store server refused the request (code 0).']"},
          refusedValue,
          {jsonAnswer("down", 503, "text/plain"), "none E[HTTP 503]"}}},

        {"getGlobalSettings", [](O& api, StoreOutcomes& o) { api.getGlobalSettings(A, "100", o.value()); }, "GET",
         "/rest/getglobalsettings?" + q, {},
         {{jsonAnswer(R"({"result":200,"content":{"globalsettings":[{"objectId":"g1"},{"objectId":"g2"}]}})"), R"({"objectId":"g1"})"},
          {jsonAnswer(R"({"result":200,"content":{"globalsettings":[]}})"), "none"},
          refusedValue}},

        {"updateGlobalSettings", [settings](O& api, StoreOutcomes& o) { api.updateGlobalSettings(settings, A, "100", o.status()); },
         "POST", "/rest/updateglobalsettings?" + q + "&settingsId=s1&taxesIncluded=1&currencyNumericCode=978", {},
         {{jsonAnswer(R"({"result":200})"), "ok"}, {jsonAnswer(R"({"result":201})"), "E[StoreAPI 201 'The store server refused the request (code 201).']"}}},

        {"createGlobalSettings", [noTaxes](O& api, StoreOutcomes& o) { api.createGlobalSettings(noTaxes, A, "100", o.value()); },
         "POST", "/rest/createglobalsettings?" + q + "&taxesIncluded=0&currencyNumericCode=0", {},
         {{jsonAnswer(R"({"result":201,"content":{"createglobalsettings":{"objectId":"g9"}}})"), "\"g9\""},
          {jsonAnswer(R"({"result":200,"message":"Not created"})"), "none E[StoreAPI 200 'Not created']"}}},

        {"getStores", [](O& api, StoreOutcomes& o) { api.getStores(A, "100", o.value()); }, "GET", "/rest/getstores?" + q, {},
         {{jsonAnswer(R"({"result":200,"content":{"stores":[{"objectId":"s1"}]}})"), R"([{"objectId":"s1"}])"},
          // A refused read is an error, not "no shops".
          refusedValue}},

        {"createStore", [](O& api, StoreOutcomes& o) { api.createStore(shop(false), A, "100", o.value()); }, "POST",
         "/rest/createstore?" + q + "&name=Caf%C3%A9%20%26%20Co", {},
         {{jsonAnswer(R"({"result":201,"content":{"createstore":{"objectId":"s2"}}})"), "\"s2\""},
          {jsonAnswer(R"({"result":200,"content":{"createstore":{"objectId":"s2"}}})"),
           "none E[StoreAPI 200 'The store server refused the request (code 200).']"}}},

        {"deleteStore", [](O& api, StoreOutcomes& o) { api.deleteStore("s 1", A, "100", o.status()); }, "GET",
         "/rest/deletestore?" + q + "&storeId=s%201", {},
         {{jsonAnswer(R"({"result":200})"), "ok"}, {jsonAnswer(refused.toUtf8()), "E[StoreAPI 500 'deletestore - No']"}}},

        {"updateStore", [](O& api, StoreOutcomes& o) { api.updateStore(shop(true), A, "100", o.status()); }, "POST",
         "/rest/updatestore", shopParts(true),
         {{jsonAnswer(R"({"result":200})"), "ok"}, refusedStoreAPI}},

        {"updateStore without image", [](O& api, StoreOutcomes& o) { api.updateStore(shop(false), A, "100", o.status()); },
         "POST", "/rest/updatestore", shopParts(false), {}},

        {"getTaxes", [](O& api, StoreOutcomes& o) { api.getTaxes(A, "100", o.value()); }, "GET", "/rest/gettaxes?" + q, {},
         {{jsonAnswer(R"({"result":200,"content":{"taxes":[{"objectId":"t1"}]}})"), R"([{"objectId":"t1"}])"},
          {jsonAnswer(R"({"result":404})"), "none"},
          refusedValue}},

        {"createTax", [tax](O& api, StoreOutcomes& o) { api.createTax(tax, A, "100", o.value()); }, "POST",
         "/rest/createtax?" + q + "&name=VAT%26appId%3DOTHER&value=20", {},
         {{jsonAnswer(R"({"result":201,"content":{"createtax":{"objectId":"t2"}}})"), "\"t2\""},
          {jsonAnswer(R"({"result":200,"message":"x"})"), "none E[StoreAPI 200 'x']"}}},

        {"updateTax", [tax](O& api, StoreOutcomes& o) { api.updateTax(tax, A, "100", o.status()); }, "POST",
         "/rest/updatetax?" + q + "&taxId=t1&name=VAT%26appId%3DOTHER&value=20", {},
         {{jsonAnswer(R"({"result":200,"content":"anything"})"), "ok"}, refusedStoreAPI}},

        {"deleteTax", [](O& api, StoreOutcomes& o) { api.deleteTax("t%1 &appId=9", A, "100", o.status()); }, "DELETE",
         "/rest/deletetax?taxId=t%251%20%26appId%3D9&" + q, {},
         {{jsonAnswer(R"({"result":200})"), "ok"}, {jsonAnswer(refused.toUtf8()), "E[StoreProductsAPI 500 'No']"}}},

        {"getPromoCodes", [](O& api, StoreOutcomes& o) { api.getPromoCodes(A, "100", o.value()); }, "GET",
         "/rest/getpromocodes?" + q, {},
         {{jsonAnswer(R"({"result":200,"content":{"promocodes":[{"code":"A"}]}})"), R"([{"code":"A"}])"},
          {jsonAnswer(R"({"result":404,"content":{"promocodes":[{"code":"A"}]}})"), "[]"},
          refusedValue}},

        {"createPromoCode", [code](O& api, StoreOutcomes& o) { api.createPromoCode(code, A, "100", o.value()); }, "POST",
         "/rest/createpromocode", {"appId=" + A, "version=100", "active=1", "code=WELCOME", "value=10", "type=2"},
         {{jsonAnswer(R"({"result":201,"content":{"createpromocode":{"objectId":"p2"}}})"), "\"p2\""}, refusedValue}},

        {"updatePromoCode", [code](O& api, StoreOutcomes& o) { api.updatePromoCode(code, A, "100", o.status()); }, "POST",
         "/rest/updatepromocode",
         {"appId=" + A, "version=100", "active=1", "promocodeId=p1", "code=WELCOME", "value=10", "type=2"},
         {{jsonAnswer(R"({"result":200,"content":[1]})"), "ok"}, refusedStoreAPI}},

        {"deletePromoCode", [](O& api, StoreOutcomes& o) { api.deletePromoCode("p1", A, "100", o.status()); }, "DELETE",
         "/rest/deletepromocode?promocodeId=p1&" + q, {},
         {{jsonAnswer(R"({"result":200})"), "ok"}, {jsonAnswer(refused.toUtf8()), "E[StoreProductsAPI 500 'No']"}}},

        {"getDeliveryFeesByZipCode", [](O& api, StoreOutcomes& o) { api.getDeliveryFeesByZipCode("s1", A, "100", o.value()); },
         "GET", "/rest/getdeliveryfeesamounts?" + q + "&storeId=s1", {},
         {{jsonAnswer(R"({"result":200,"content":{"deliveryfeesamounts":{"any":"shape"}}})"), R"({"any":"shape"})"}, refusedValue}},

        {"createDeliveryZone", [](O& api, StoreOutcomes& o) { api.createDeliveryZone(zone(), A, "100", o.value()); }, "POST",
         "/rest/createdeliveryfeesamount",
         {"appId=" + A, "version=100", "active=0", "type=1", "orderAmount=0", "orderMinAmount=150", "zipcode=75001",
          "value=250", "storeId=s1", "index=-1"},
         {{jsonAnswer(R"({"result":201,"content":{"createdeliveryfeesamount":{"objectId":"z2"}}})"), "\"z2\""}, refusedValue}},

        {"updateDeliveryZone", [](O& api, StoreOutcomes& o) { api.updateDeliveryZone(zone(), A, "100", o.status()); }, "POST",
         "/rest/updatedeliveryfeesamount",
         {"appId=" + A, "version=100", "active=0", "deliveryFeesAmountId=z1", "type=1", "orderAmount=0",
          "orderMinAmount=150", "zipcode=75001", "value=250", "storeId=s1", "index=-1"},
         {{jsonAnswer(R"({"result":200})"), "ok"}, refusedStoreAPI}},

        {"deleteDeliveryZone", [](O& api, StoreOutcomes& o) { api.deleteDeliveryZone("z1", A, "100", o.status()); }, "DELETE",
         "/rest/deletedeliveryfeesamount?deliveryFeesAmountId=z1&" + q, {},
         {{jsonAnswer(R"({"result":200})"), "ok"}, {jsonAnswer(refused.toUtf8()), "E[StoreProductsAPI 500 'No']"}}},

        {"getOpeningHours", [](O& api, StoreOutcomes& o) { api.getOpeningHours("s1", A, "100", o.value()); }, "GET",
         "/rest/getopeninghours?" + q + "&storeId=s1", {},
         {{jsonAnswer(R"({"result":200,"content":{"openinghours":[1,2]}})"), "[1,2]"}, refusedValue}},

        {"createOpeningHours", [](O& api, StoreOutcomes& o) { api.createOpeningHours(hours(), "s1", A, "100", o.status()); },
         "POST", "/rest/createopeninghour",
         {"appId=" + A, "version=100", "storeId=s1", "dayIndex=3", "morningHourActive=1", "afternoonHourActive=0",
          "hourEndMorning=2018-12-31 08:30:00", "hourBeginAfternoon=2018-06-15 08:00:00",
          "hourEndAfternoon=2018-06-15 18:00:00"},
         {{jsonAnswer(R"({"result":201})"), "ok"},
          {jsonAnswer(R"({"result":200,"message":"Exists"})"), "E[StoreAPI 200 'Exists']"}}},

        {"updateOpeningHours", [](O& api, StoreOutcomes& o) { api.updateOpeningHours(hours(), "s1", A, "100", o.status()); },
         "POST", "/rest/updateopeninghour",
         {"appId=" + A, "version=100", "openinghourId=h1", "storeId=s1", "dayIndex=3", "morningHourActive=1",
          "afternoonHourActive=0", "hourEndMorning=2018-12-31 08:30:00", "hourBeginAfternoon=2018-06-15 08:00:00",
          "hourEndAfternoon=2018-06-15 18:00:00"},
         {{jsonAnswer(R"({"result":200})"), "ok"}, {jsonAnswer(R"({"result":201,"message":"m"})"), "E[StoreAPI 201 'm']"}}},

        {"getStuartSettings", [](O& api, StoreOutcomes& o) { api.getStuartSettings("s1", A, "100", o.value()); }, "GET",
         "/rest/getstuartsettings?storeId=s1&" + q, {},
         {{jsonAnswer(R"({"result":200,"content":{"stuartsettings":{"objectId":"c1"}}})"), R"({"objectId":"c1"})"}, refusedValue}},

        {"createStuartSettings", [courier](O& api, StoreOutcomes& o) { api.createStuartSettings(courier, A, "100", o.value()); },
         "POST", "/rest/createstuartsetting",
         {"appId=" + A, "version=100", "active=0", "storeId=s1", "client_email=a@b.c"},
         // The new id comes from the call's own member.
         {{jsonAnswer(R"({"result":201,"content":{"createstuartsetting":{"objectId":"c2"},"updatestuartsettings":{"objectId":"no"}}})"),
           "\"c2\""},
          refusedValue}},

        {"updateStuartSettings",
         [fullCourier](O& api, StoreOutcomes& o) { api.updateStuartSettings(fullCourier, A, "100", o.status()); }, "POST",
         "/rest/updatestuartsetting",
         {"appId=" + A, "version=100", "active=1", "stuartsettingId=c1", "storeId=", "api_secret=SECRET",
          "api_client=client", "pickupCity=Lyon"},
         {{jsonAnswer(R"({"result":200})"), "ok"}, refusedStoreAPI}},

        {"sendEmail", [](O& api, StoreOutcomes& o) { api.sendEmail(A, "o1", "fr", "100", o.status()); }, "GET",
         "/rest/sendemailorder?appId=" + EA + "&orderId=o1&version=100&lang=fr", {},
         {{jsonAnswer(R"({"result":200})"), "ok"}, refusedStoreAPI,
          {jsonAnswer("{\"result\":", 200), "E[HTTP 200]"}}},
    };
}

class StoreAPITest : public ::testing::Test {
protected:
    // Trusts the local server's certificate authority so the HTTPS requests succeed, then points
    // the store host at it.
    void SetUp() override
    {
        HTTPClient::shared().addTrustedCertificate(server.caCertificate());
        // Host and port only, with no scheme: the API adds the scheme itself, and the plain-HTTP
        // test below passes a full http URL instead.
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(server.port()).toUtf8());
    }
    // Unsets the host so it does not outlive this fixture's server.
    void TearDown() override { qunsetenv("ORVALIS_STORE_HOST"); }

    // Runs the operation once and gives the one request it made.
    LocalHttpServer::Request run(const StoreOperation& op, StoreOutcomes& outcomes)
    {
        // Forgets earlier requests so the count below covers only this call.
        server.clearRequests();
        op.start(OrvStoreAPI::sharedManager(), outcomes);
        EXPECT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); })) << op.name.toStdString();
        // settle returns after the event loop has run on; a duplicate completion would arrive
        // during it and break the size check on the next line.
        EXPECT_TRUE(settle()); // a second completion would show here
        EXPECT_EQ(outcomes.lines.size(), 1) << op.name.toStdString();
        const QList<LocalHttpServer::Request> requests = server.requests();
        EXPECT_EQ(requests.size(), 1) << op.name.toStdString();
        // value(0) gives a default request when none arrived, so the caller's comparisons fail
        // instead of indexing past the end.
        return requests.value(0);
    }

    LocalHttpServer server{LocalHttpServer::Scheme::Https};
};

TEST_F(StoreAPITest, EveryCallSendsItsRequestAndReadsItsAnswers)
{
    for (const StoreOperation& op : storeOperations()) {
        // Route path without the query. For example, "/rest/getstores?appId=..." becomes
        // "/rest/getstores".
        const QByteArray path = op.target.section('?', 0, 0).toUtf8();
        QList<StoreCase> cases = op.cases;
        if (cases.isEmpty())
            cases.append({jsonAnswer(R"({"result":200})"), QString()});
        for (const StoreCase& c : cases) {
            SCOPED_TRACE((op.name + " -> " + c.outcome).toStdString());
            // Routed for any method, so a call sent with the wrong method still gets its answer
            // and is then caught by the method check.
            server.route("*", path, c.answer);
            StoreOutcomes outcomes;
            const LocalHttpServer::Request request = run(op, outcomes);
            EXPECT_FALSE(outcomes.offMainThread);
            EXPECT_EQ(request.method, op.method);
            // Rebuilds path?query from the raw request, so percent-encoding is compared byte for
            // byte with the table's target.
            QString target = QString::fromUtf8(request.path);
            if (!request.rawQuery.isEmpty())
                target += "?" + QString::fromUtf8(request.rawQuery);
            EXPECT_EQ(target.toStdString(), op.target.toStdString());

            QStringList parts;
            // Every part must be a plain field, with no file name or content type; these calls
            // send no image.
            for (const LocalHttpServer::Request::Part& part : request.multipartParts()) {
                parts << part.name + "=" + QString::fromUtf8(part.data);
                EXPECT_TRUE(part.fileName.isEmpty() && part.contentType.isEmpty()) << part.name.toStdString();
            }
            // Joining with " | " compares both content and order, and prints the whole form when
            // they differ.
            EXPECT_EQ(parts.join(" | ").toStdString(), op.parts.join(" | ").toStdString());
            // Query-only calls must send no body at all.
            if (op.parts.isEmpty())
                EXPECT_TRUE(request.body.isEmpty());
            if (!c.outcome.isEmpty())
                EXPECT_EQ(outcomes.lines.value(0).toStdString(), c.outcome.toStdString());
        }
    }
}

TEST_F(StoreAPITest, HoursAreSentWithTheCalendarYearInUTCWhateverTheLocale)
{
    // The default locale is saved so it can be restored at the end. Arabic (Egypt) is used
    // because, if the formatting followed the locale, it would change the digits.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    struct Row {
        QDateTime hour;
        QString sent;
    };
    // The first two rows fall where the week-based year differs from the calendar year, so the
    // year sent must be the calendar year. The last row shows that converting to UTC can move the
    // date back: 00:30 on 1 January at UTC+1 becomes 23:30 on 31 December 2017.
    const QList<Row> rows = {
        {QDateTime(QDate(2018, 12, 31), QTime(8, 30), QTimeZone::utc()), "2018-12-31 08:30:00"}, // week 1 of 2019
        {QDateTime(QDate(2021, 1, 2), QTime(23, 59, 59), QTimeZone::utc()), "2021-01-02 23:59:59"}, // week 53 of 2020
        {QDateTime(QDate(2018, 6, 15), QTime(8, 30), QTimeZone::utc()), "2018-06-15 08:30:00"},
        {QDateTime(QDate(2018, 6, 15), QTime(9, 0), QTimeZone(3600)), "2018-06-15 08:00:00"},
        {QDateTime(QDate(2018, 1, 1), QTime(0, 30), QTimeZone(3600)), "2017-12-31 23:30:00"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(OrvStoreAPI::formattedHour(row.hour).toStdString(), row.sent.toStdString());
    // Restores the saved locale; failed EXPECTs do not return early, so this line always runs.
    QLocale::setDefault(saved);
}

TEST_F(StoreAPITest, ATransportFailureCompletesOnceWithTheClientsError)
{
    // The server closes the connection after reading the request, so no HTTP answer exists at all.
    LocalHttpServer::Answer dropped;
    dropped.drop = LocalHttpServer::Answer::Drop::AfterRequest;
    server.route("*", "/rest/gettaxes", dropped);
    StoreOutcomes outcomes;
    OrvStoreAPI::sharedManager().getTaxes(A, "100", outcomes.value());
    ASSERT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(outcomes.lines.size(), 1);
    // The error comes from the HTTP client's Network domain, and the value is reported as none.
    EXPECT_TRUE(outcomes.lines.first().startsWith("none E[Network ")) << outcomes.lines.first().toStdString();
}

TEST_F(StoreAPITest, NothingLeavesWithoutAnAppOrOverPlainHttp)
{
    StoreOutcomes outcomes;
    // An empty app id is refused before any request, with code -1 and the localized
    // STOREAPI_NO_APP text.
    OrvStoreAPI::sharedManager().getStoreSettings("", "100", outcomes.value());
    // Here the app id is set but the version is empty, and the call still reports the same no-app
    // text, in the StoreProductsAPI domain.
    OrvStoreAPI::sharedManager().deleteTax("t1", "a", "", outcomes.status());
    ASSERT_TRUE(waitUntil([&] { return outcomes.lines.size() == 2; }));
    const QString noApp = Localized("STOREAPI_NO_APP");
    EXPECT_EQ(outcomes.lines, (QStringList{"none E[StoreAPI -1 '" + noApp + "']", "E[StoreProductsAPI -1 '" + noApp + "']"}));

    // Shop records carry payment secrets: a plain-http store host is refused.
    LocalHttpServer plain;
    plain.route("*", "/rest/updatestore", jsonAnswer(R"({"result":200})"));
    qputenv("ORVALIS_STORE_HOST", plain.url("").toString().toUtf8());
    LogCapture log;
    outcomes.lines.clear();
    // The shop carries the test secret, which must appear neither in a request nor in the captured
    // log.
    OrvStoreAPI::sharedManager().updateStore(shop(true), A, "100", outcomes.status());
    ASSERT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); }));
    // Refused by the client before sending: the Network domain with code -1, no request at the
    // plain server, and none at the HTTPS server either.
    EXPECT_TRUE(outcomes.lines.first().startsWith("E[Network -1"));
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_FALSE(log.lines().join('\n').contains("SECRET"));
    EXPECT_EQ(server.requests().size(), 0);
}

TEST_F(StoreAPITest, TheSharedInstanceHoldsTheCloudIds)
{
    OrvStoreAPI& api = OrvStoreAPI::sharedManager();
    // Two calls return the same address, so sharedManager hands out one instance.
    EXPECT_EQ(&api, &OrvStoreAPI::sharedManager());
    api.setAppId("a1");
    api.setVersionAPI("100");
    EXPECT_EQ(api.appId(), "a1");
    EXPECT_EQ(api.versionAPI(), "100");
    // Both setters take std::nullopt to clear the value. Clearing here leaves the shared instance
    // without ids for the tests that follow.
    api.setAppId(std::nullopt);
    api.setVersionAPI(std::nullopt);
    EXPECT_FALSE(api.appId().has_value());
}

} // namespace
