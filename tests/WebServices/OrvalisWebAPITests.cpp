/*
 * Runs OrvalisWebAPI against two local HTTPS servers. For each operation it checks the exact
 * request target that was sent and the single outcome that each canned answer produces.
 * webOperations builds a table of operations, each with a start lambda, the expected path and
 * query, and cases that pair an answer with an expected outcome line; the main test routes each
 * answer, starts the call on a fresh client, waits for exactly one outcome and compares it.
 * WebOutcomes is both the delegate and the source of completion lambdas, and it turns every
 * outcome into one text line, noting any that arrives off the main thread. describeWebError
 * records every error description in the shared errorTexts list, which the main test scans for
 * leaked secrets and clears after each case, so the tests depend on that call order.
 */
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "WebServices/OrvalisWebAPI.h"
#include "support/CompactJson.h"
#include "support/LocalHttpServer.h"
#include "support/TestEventLoop.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <gtest/gtest.h>

namespace {

// The token contains "SECRET" so a plain substring search catches it in outcomes, error texts and
// log lines, and its '+' checks that the query encodes it rather than sending it raw.
const QString Token = "tk+SECRET";
// The form the token must take inside the query: '+' percent-encoded as %2B. A raw '+' would fail
// the byte-for-byte target comparison.
const QString EncodedToken = "tk%2BSECRET";

// Every error text the tests saw, to check that no secret is in one.
QStringList errorTexts;

// Returns an empty string when there is no error, otherwise a suffix that starts with a space.
// StoreAPI errors show code and description, e.g. " E[StoreAPI 500 'login - Bad password']",
// because those descriptions carry the server message the cases expect. Other domains show only
// domain and code, e.g. " E[HTTP 503]", so their description texts never enter a comparison.
QString describeWebError(const std::optional<Error>& error)
{
    if (!error)
        return {};
    // Every description is recorded, including those the returned text omits, so the secret scan
    // in the main test also covers network and HTTP error texts.
    errorTexts << error->description;
    if (error->domain == "StoreAPI")
        return QString(" E[StoreAPI %1 '%2']").arg(error->code).arg(error->description);
    return QString(" E[%1 %2]").arg(error->domain).arg(error->code);
}

// Every outcome as one line of text, with the thread it arrived on.
struct WebOutcomes : OrvalisWebAPIDelegate {
    // One entry per outcome in arrival order; every test expects a fixed count, so a duplicate
    // report shows up as an extra line.
    QStringList lines;
    // Sticky: once any outcome arrives off the main thread this stays true for the rest of the
    // object's life.
    bool offMainThread = false;

    void add(const QString& line)
    {
        // Checked on every add so that a single stray callback thread is enough to fail the test.
        offMainThread |= !MainThread::isMainThread();
        lines << line;
    }
    // Completion for value-returning calls: the value as compact JSON plus the error suffix, e.g.
    // "\"t-1\"" or "\"Locked\" E[StoreAPI 401 'login - Locked']". A null value gives "none".
    OrvalisWebAPI::ValueCompletion value()
    {
        // The lambda captures this, so each test keeps its WebOutcomes alive until the request has
        // reported and the loop has settled.
        return [this](const QVariant& v, const std::optional<Error>& e) { add(compact(v) + describeWebError(e)); };
    }
    // Completion for list-returning calls; "none" marks an absent list, as opposed to "[]" for an
    // empty one.
    OrvalisWebAPI::ListCompletion list()
    {
        return [this](const std::optional<QVariantList>& l, const std::optional<Error>& e) {
            add((l ? compact(*l) : QString("none")) + describeWebError(e));
        };
    }
    // Completion for calls that only report success: "ok" when there is no error, else the suffix
    // without its leading space (mid(1)), e.g. "E[HTTP 503]".
    OrvalisWebAPI::ErrorCompletion error()
    {
        return [this](const std::optional<Error>& e) { add(e ? describeWebError(e).mid(1) : QString("ok")); };
    }

    // Each delegate override writes the callback's name followed by its argument, so one expected
    // line checks both which callback ran and what it received.
    void invalidateUploadSucceeded() override { add("invalidateUploadSucceeded"); }
    void invalidateUploadFailed(const QString& t) override { add("invalidateUploadFailed " + t); }
    void viewVersionReceived(const QVariantMap& m) override { add("viewVersionReceived " + compact(m)); }
    void viewVersionDidFail(const QString& t) override { add("viewVersionDidFail " + t); }
    void versionUpdated() override { add("versionUpdated"); }
    void versionUpdateDidFail(const QString& t) override { add("versionUpdateDidFail " + t); }
    void getCategoriesListReceived(const QVariantList& l) override { add("getCategoriesListReceived " + compact(l)); }
    void getCategoriesListDidFail(const QString& t) override { add("getCategoriesListDidFail " + t); }
    void getRatingsListReceived(const QVariantList& l) override { add("getRatingsListReceived " + compact(l)); }
    void getRatingsListDidFail(const QString& t) override { add("getRatingsListDidFail " + t); }
    void setDeviceInfoSucceeded() override { add("setDeviceInfoSucceeded"); }
    void setDeviceInfoDidFail(const QString& t) override { add("setDeviceInfoDidFail " + t); }
    void appInfoReceived(const QVariantMap& m) override { add("appInfoReceived " + compact(m)); }
    void appInfoDidFail(const QString& t) override { add("appInfoDidFail " + t); }
    void getTweetsReceived(const QVariantList& l) override { add("getTweetsReceived " + compact(l)); }
    void getTweetsDidFail(const QString& t) override { add("getTweetsDidFail " + t); }
    void twitterUserInfoReceived(const QVariantMap& m) override { add("twitterUserInfoReceived " + compact(m)); }
    void twitterUserInfoDidFail(const QString& t) override { add("twitterUserInfoDidFail " + t); }
    void stripeChargeDidSucceed(const QVariantMap& m) override { add("stripeChargeDidSucceed " + compact(m)); }
    void stripeChargeDidFail(const QVariantMap& m) override { add("stripeChargeDidFail " + compact(m)); }
    // Technical failures carry an Error instead of a message and use the same format as completion
    // errors, e.g. "stripeChargeDidTechnicalFail E[HTTP 503]".
    void stripeChargeDidTechnicalFail(const Error& e) override { add("stripeChargeDidTechnicalFail" + describeWebError(e)); }
    // The with-key callbacks write "never sent". The stripeChargeWithKey cases expect the plain
    // stripeCharge lines, so any call to these three would fail the match.
    void stripeChargeWithKeyDidSucceed(const QVariantMap&) override { add("never sent"); }
    void stripeChargeWithKeyDidFail(const QVariantMap&) override { add("never sent"); }
    void stripeChargeWithKeyDidTechnicalFail(const Error&) override { add("never sent"); }
};

// An answer and the outcome it must give. An outcome ending in "*" is a prefix.
struct WebCase {
    // The canned response served on the operation's path for this case.
    LocalHttpServer::Answer answer;
    // The single line WebOutcomes must record; a trailing "*" makes it a prefix, used where the
    // rest of the line depends on the platform.
    QString outcome;
};

// Wraps a result record as {"group":{"call":record}}, the nesting the answers use, served with
// status 200 as application/json. For example envelope(M, "login", R"({"result":200})") gives
// {"Ruzavi_Api_Members":{"login":{"result":200}}}.
LocalHttpServer::Answer envelope(const QString& group, const QString& call, const QByteArray& record)
{
    // The record is pasted in as raw text, so it must be JSON itself; malformed or differently
    // shaped bodies go through raw instead.
    const QByteArray body = "{\"" + group.toUtf8() + "\":{\"" + call.toUtf8() + "\":" + record + "}}";
    return LocalHttpServer::Answer::text(body, 200, "application/json");
}

// Serves the body, status and content type unchanged: HTTP errors, truncated JSON, or JSON whose
// structure lacks the expected envelope.
LocalHttpServer::Answer raw(const QByteArray& body, int status = 200, const QByteArray& type = "application/json")
{
    return LocalHttpServer::Answer::text(body, status, type);
}

// An answer with no body that closes the connection once the request has been read, so the client
// sees a network error instead of an HTTP status.
LocalHttpServer::Answer dropped()
{
    LocalHttpServer::Answer answer;
    answer.drop = LocalHttpServer::Answer::Drop::AfterRequest;
    return answer;
}

// One row of the operation table: how to start the call, where it must go, and which answer gives
// which outcome.
struct WebOperation {
    QString name;
    // Chooses the server the case routes to; the main test also expects the other server to
    // receive nothing.
    bool store = false; // the store server rather than the web API server
    // Starts the call on a fresh client. Completion-style operations pass WebOutcomes lambdas;
    // delegate-style ones ignore the second argument and report through the delegate.
    std::function<void(OrvalisWebAPI&, WebOutcomes&)> start;
    // Compared byte for byte with the received path and raw query, so this fixes parameter order,
    // empty parameters and percent-encoding.
    QString target; // the request's path and query exactly as sent
    // An empty list means only the request is checked: the main test substitutes one "{}" answer
    // that accepts any outcome.
    QList<WebCase> cases;
};

// A trailing "*" makes the rest a prefix, e.g. "none E[Network *" matches a network error with any
// code; without it the lines must be equal.
bool matches(const QString& actual, const QString& expected)
{
    // chopped(1) drops the star before the prefix test, so "appInfoDidFail App info failed: *"
    // requires that exact text up to the colon and space.
    return expected.endsWith('*') ? actual.startsWith(expected.chopped(1)) : actual == expected;
}

class WebAPITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both servers' CA certificates go into the shared client so the HTTPS handshakes with the
        // local servers succeed.
        HTTPClient::shared().addTrustedCertificate(web.caCertificate());
        HTTPClient::shared().addTrustedCertificate(store.caCertificate());
        qputenv("ORVALIS_WEBAPI_HOST", QString("127.0.0.1:%1").arg(web.port()).toUtf8());
        qputenv("ORVALIS_STORE_HOST", QString("127.0.0.1:%1").arg(store.port()).toUtf8());
    }
    void TearDown() override
    {
        // Removed so a later test never inherits a port of servers this fixture has already
        // destroyed.
        qunsetenv("ORVALIS_WEBAPI_HOST");
        qunsetenv("ORVALIS_STORE_HOST");
    }

    // Two separate HTTPS servers, one per host, so each case can prove its request went to the
    // right host and nothing reached the other.
    LocalHttpServer web{LocalHttpServer::Scheme::Https};
    LocalHttpServer store{LocalHttpServer::Scheme::Https};
};

// Builds the operation table. The localized messages are looked up here, so expected texts follow
// whatever translation is loaded.
QList<WebOperation> webOperations()
{
    // Group names of the answer envelopes: members, apps, language, twitter and stripe calls each
    // answer under their own group.
    const QString M = "Ruzavi_Api_Members", A = "Ruzavi_Api_Apps", L = "Ruzavi_Api_Language",
                  T = "Ruzavi_Api_Twitter", S = "Ruzavi_Api_Stripe";
    const QString noJSON = Localized("WEBSERVICES_NOT_JSON");
    const QString noToken = Localized("WEBSERVICES_LOGIN_NO_TOKEN");
    // Query fragment for calls that carry the token; in every target that uses it, it comes first,
    // before the call's own parameters.
    const QString tk = "token=" + EncodedToken;
    // The answers every completion-style operation shares when the request fails.
    const QList<WebCase> valueFailures = {{raw("down", 503, "text/plain"), "none E[HTTP 503]"},
                                       {raw("{\"broken\":"), "none E[HTTP 200]"}};
    // The same two failures for error-only completions. The truncated JSON case shows a body that
    // cannot be parsed reported as an HTTP error carrying status 200.
    const QList<WebCase> errorFailures = {{raw("down", 503, "text/plain"), "E[HTTP 503]"},
                                       {raw("{\"broken\":"), "E[HTTP 200]"}};
    using O = OrvalisWebAPI;

    // Login encodes '&', '=', '+', '#', '%' and space so "ann&id_app=9" stays one parameter. A
    // result of "200" as text still counts, but only with a non-empty token. downloadApps orders
    // entries by the number after "key_", so key_10 follows key_2. It parses each options string,
    // drops options that do not parse, keeps 'number' entries, and when number is 0 ignores the
    // apps present.
    return {
        {"login", false,
         [](O& api, WebOutcomes& o) { api.login("ann&id_app=9", "p w=+&SECRET#%", o.value()); },
         "/rest/login?login=ann%26id_app%3D9&pwd=p%20w%3D%2B%26SECRET%23%25",
         QList<WebCase>{
             {envelope(M, "login", R"({"result":"200","content":{"login":{"key_0":{"token":"t-1"}}}})"), "\"t-1\""},
             {envelope(M, "login", R"({"result":500,"message":"Bad password"})"),
              "\"Bad password\" E[StoreAPI 500 'login - Bad password']"},
             // Only a 200 with a token signs in.
             {envelope(M, "login", R"({"result":401,"message":"Locked","content":{"login":{"key_0":{"token":"t"}}}})"),
              "\"Locked\" E[StoreAPI 401 'login - Locked']"},
             {envelope(M, "login", R"({"result":200,"content":{"login":{"key_0":{"token":""}}}})"),
              QString("\"%1\" E[StoreAPI 200 'login - %1']").arg(noToken)},
             {raw(R"({"Ruzavi_Api_Members":null})"), QString("\"%1\" E[StoreAPI 0 'login - %1']").arg(noToken)},
             {dropped(), "none E[Network *"},
         } + valueFailures},

        {"downloadApps", false, [](O& api, WebOutcomes& o) { api.downloadApps(o.list()); }, "/rest/getuser?" + tk,
         QList<WebCase>{
             {envelope(M, "getUser", R"({"result":200,"content":{"number":"3","apps":{"app":{
                 "key_10":{"id_app":6,"options":"not json"},
                 "key_0":{"id_app":"4","options":"{\"appId\":\"x\"}"},
                 "key_2":{"id_app":5,"options":"[1,2]"}}}}})"),
              R"([{"id_app":"4","options":{"appId":"x"}},{"id_app":5,"options":[1,2]},{"id_app":6}])"},
             {envelope(M, "getUser", R"({"result":200,"content":{"number":0,"apps":{"app":{"key_0":{}}}}})"), "[]"},
             {envelope(M, "getUser", R"({"result":403,"message":"Expired"})"),
              "[\"Expired\"] E[StoreAPI 403 'GetUser - Expired']"},
             {raw(R"({"Ruzavi_Api_Members":{"getUser":null}})"), "[] E[StoreAPI 0 'GetUser - ']"},
         } + QList<WebCase>{{raw("down", 503, "text/plain"), "none E[HTTP 503]"}, {raw("[1"), "none E[HTTP 200]"}}},

        {"viewApp", false, [](O& api, WebOutcomes& o) { api.viewApp(12, o.value()); }, "/rest/viewapp?" + tk + "&id_app=12",
         QList<WebCase>{
             {envelope(A, "viewAppDetails", R"({"result":200,"content":{"viewapp":{"key_0":{"name":"A"}}}})"),
              R"({"name":"A"})"},
             {envelope(A, "viewAppDetails", R"({"result":404,"message":"No app"})"),
              R"({"message":"No app"} E[StoreAPI 404 'ViewApp - No app'])"},
             {raw("[null]"), "{} E[StoreAPI 0 'ViewApp - ']"},
         } + valueFailures},

        {"createNewApp", false, [](O& api, WebOutcomes& o) { api.createNewApp("My & App", o.value()); },
         "/rest/createapp?" + tk + "&type=3&name=My%20%26%20App&default_language=7&firstname=&lastname=&email=&phone=",
         QList<WebCase>{
             {envelope(A, "createApp", R"({"result":200,"content":{"createapp":{"key_0":{"id_app":"77"}}}})"), "\"77\""},
             {envelope(A, "createApp", R"({"result":500,"message":"Quota"})"),
              "none E[StoreAPI 500 'CreateNewApp - Quota']"},
         } + valueFailures},

        {"updateApp", false,
         [](O& api, WebOutcomes& o) { api.updateApp({{"id_app", "31"}, {"name", "N=1"}, {"other", 1}}, o.error()); },
         "/rest/modifyapp?" + tk + "&id_app=31&name=N%3D1&default_language=7&firstname=&lastname=&email=&phone=",
         QList<WebCase>{
             {envelope(A, "modifyApp", R"({"result":200,"content":{"modifyapp":{"key_0":{"done":"1"}}}})"), "ok"},
             {envelope(A, "modifyApp", R"({"result":200,"message":"Later","content":{"modifyapp":{"key_0":{"done":0}}}})"),
              "E[StoreAPI 200 'UpdateApp - Later']"},
             {envelope(A, "modifyApp", R"({"result":500,"message":"No"})"), "E[StoreAPI 500 'UpdateApp - No']"},
         } + errorFailures},

        {"appInfo", false, [](O& api, WebOutcomes&) { api.appInfo(8); }, "/rest/appinfo?id_app=8",
         {
             {envelope(A, "appInfo", R"({"result":200,"content":{"appinfo":{"key_0":{"id_app":8,"options":"{\"s\":\"h\"}"}}}})"),
              R"(appInfoReceived {"id_app":8,"options":{"s":"h"}})"},
             // Only an object survives as the app information's options.
             {envelope(A, "appInfo", R"({"result":200,"content":{"appinfo":{"key_0":{"id_app":8,"options":"[1]"}}}})"),
              R"(appInfoReceived {"id_app":8})"},
             {envelope(A, "appInfo", R"({"result":404,"message":"Unknown"})"), "appInfoDidFail App info failed: Unknown"},
             {raw("down", 503, "text/plain"), "appInfoDidFail App info failed: *"},
             {raw("<html>"), "appInfoDidFail App info failed: " + noJSON},
         }},

        {"getVersionStatus", false, [](O& api, WebOutcomes& o) { api.getVersionStatus(5, o.value()); },
         "/rest/getversionstatus?" + tk + "&id_version=5",
         QList<WebCase>{
             {envelope(A, "getVersionStatus", R"({"result":200,"content":{"status":{"key_0":"S"}}})"), "\"S\""},
             {envelope(A, "getVersionStatus", R"({"result":"500","message":"x"})"),
              "none E[StoreAPI 500 'GetVersionStatus - x']"},
         } + valueFailures},

        {"createNewVersion", false, [](O& api, WebOutcomes& o) { api.createNewVersion(3, "1.0.0", o.value()); },
         "/rest/createversion?" + tk + "&id_app=3&version=1.0.0&copyright=copyright&primary_category=1&second_category=2&rating=1",
         QList<WebCase>{
             {envelope(A, "createVersion", R"({"result":200,"content":{"createversion":{"key_0":{"id_version":41}}}})"), "41"},
             {envelope(A, "createVersion", R"({"result":409,"message":"Exists"})"),
              "\"Exists\" E[StoreAPI 409 'CreateNewVersion - Exists']"},
         } + valueFailures},

        {"viewVersion", false, [](O& api, WebOutcomes&) { api.viewVersion(6); }, "/rest/viewversion?" + tk + "&id_version=6",
         {
             {envelope(A, "viewVersionDetails", R"({"result":200,"content":{"viewversion":{"key_0":{"version":"1.0"}}}})"),
              R"(viewVersionReceived {"version":"1.0"})"},
             {envelope(A, "viewVersionDetails", R"({"result":500,"message":"no"})"), "viewVersionDidFail View App failed: no"},
             {raw("down", 503, "text/plain"), "viewVersionDidFail viewApp failed"},
         }},

        {"updateVersion", false,
         [](O& api, WebOutcomes&) {
             // The "secondary_category" key goes out as second_category, the integer 5 as "5", and
             // the UTF-8 "©" as %C2%A9. The order follows the expected target, not the map.
             api.updateVersion({{"version", "2.0 beta"}, {"copyright", QString::fromUtf8("© Me")}, {"primary_category", "4"},
                                {"secondary_category", 5}, {"rating", "2"}},
                               3, 6);
         },
         "/rest/modifyversion?" + tk + "&id_app=3&id_version=6&version=2.0%20beta&copyright=%C2%A9%20Me"
                                       "&primary_category=4&second_category=5&rating=2",
         {
             {envelope(A, "modifyVersion", R"({"result":200,"content":{"modifyversion":{"key_0":{"done":1}}}})"), "versionUpdated"},
             {envelope(A, "modifyVersion", R"({"result":200,"message":"Locked","content":{"modifyversion":{"key_0":{"done":0}}}})"),
              "versionUpdateDidFail Locked"},
             {envelope(A, "modifyVersion", R"({"result":500,"message":"no"})"), "versionUpdateDidFail Update version failed: no"},
             {raw("down", 503, "text/plain"), "versionUpdateDidFail Update version failed"},
         }},

        {"setOptions", false,
         [](O& api, WebOutcomes& o) { api.setOptions({{"appId", "a&b"}, {"n", 1}}, 3, 6, o.value()); },
         // Pretty-printed JSON, every character outside the unreserved set escaped.
         "/rest/setoptions?" + tk + "&id_app=3&id_version=6&options="
                                    "%7B%0A%20%20%20%20%22appId%22%3A%20%22a%26b%22%2C%0A%20%20%20%20%22n%22%3A%201%0A%7D%0A",
         QList<WebCase>{
             {envelope(A, "setOptions", R"({"result":200,"content":{"setOptions":{"key_0":{"id_version":"6"}}}})"), "\"6\""},
             {envelope(A, "setOptions", R"({"result":500,"message":"bad"})"), "\"bad\" E[StoreAPI 500 'SetOptions - bad']"},
         } + valueFailures},

        {"validateUpload prod", false, [](O& api, WebOutcomes& o) { api.validateUpload(true, 6, o.error()); },
         "/rest/validateupload?" + tk + "&id_version=6&destination=prod",
         QList<WebCase>{
             {envelope(A, "validateUpload", R"({"result":200})"), "ok"},
             // A refused validation stops the publishing flow.
             {envelope(A, "validateUpload", R"({"result":500,"message":"Missing files"})"),
              "E[StoreAPI 500 'ValidateUpload - Missing files']"},
         } + errorFailures},

        {"validateUpload test", false, [](O& api, WebOutcomes& o) { api.validateUpload(false, 6, o.error()); },
         "/rest/validateupload?" + tk + "&id_version=6&destination=test",
         {{envelope(A, "validateUpload", R"({"result":"200"})"), "ok"}}},

        {"invalidateUpload", false, [](O& api, WebOutcomes&) { api.invalidateUpload(6); },
         "/rest/invalidateupload?" + tk + "&id_version=6",
         {
             {envelope(A, "invalidateUpload", R"({"result":200,"content":{"invalidate":{"key_0":{"done":"1"}}}})"),
              "invalidateUploadSucceeded"},
             {envelope(A, "invalidateUpload", R"({"result":200,"message":"Busy","content":{"invalidate":{"key_0":{"done":"0"}}}})"),
              "invalidateUploadFailed Create new language failed: Busy"},
             {envelope(A, "invalidateUpload", R"({"result":500,"message":"no"})"),
              "invalidateUploadFailed Create new language failed: no"},
             {raw("down", 503, "text/plain"), "invalidateUploadFailed *"},
         }},

        {"viewLanguage", false, [](O& api, WebOutcomes& o) { api.viewLanguage(9, o.value()); },
         "/rest/viewlanguage?" + tk + "&id_version_language=9",
         QList<WebCase>{
             {envelope(A, "viewVersionLanguageDetails",
                       R"({"result":200,"content":{"viewversionlanguage":{"key_0":{"label":"English"}}}})"),
              R"({"label":"English"})"},
             {envelope(A, "viewVersionLanguageDetails", R"({"result":500,"message":"x"})"),
              "none E[StoreAPI 500 'ViewLanguage - x']"},
         } + valueFailures},

        {"createLanguage", false,
         [](O& api, WebOutcomes& o) {
             // Only name, description and keywords are sent: screenshots_type1 and "ignored" are
             // left out. ',' becomes %2C, newline %0A, and "é" its two UTF-8 bytes.
             api.createLanguage({{"keywords", "a,b"}, {"name", QString::fromUtf8("Café & Bar")},
                                 {"description", "line1\nline2"}, {"screenshots_type1", "s.png"}, {"ignored", "x"}},
                                7, 6, o.value());
         },
         "/rest/createlanguage?" + tk + "&id_version=6&id_language=7&name=Caf%C3%A9%20%26%20Bar"
                                        "&description=line1%0Aline2&keywords=a%2Cb",
         QList<WebCase>{
             {envelope(A, "createLanguage", R"({"result":200,"content":{"createlanguage":{"key_0":{"id_version_language":15}}}})"),
              "15"},
             {envelope(A, "createLanguage", R"({"result":500,"message":"Already there"})"),
              "\"Already there\" E[StoreAPI 500 'CreataLanguage - Already there']"},
         } + valueFailures},

        {"updateLanguage", false,
         [](O& api, WebOutcomes& o) {
             // All twelve accepted keys, inserted in scrambled order. The expected target lists
             // them in a fixed order that is neither insertion nor alphabetical order, so the
             // client must choose the order itself.
             QVariantMap texts;
             // Each value is the key's first three letters, e.g. "screenshots_type5" gives "scr",
             // so the target shows which key supplied which value.
             for (const char* key : {"screenshots_type5", "policy_url", "screenshots_type1", "marketing_url",
                                     "support_url", "keywords", "new_description", "description", "name",
                                     "screenshots_type2", "screenshots_type3", "screenshots_type4"})
                 texts.insert(key, QString(key).left(3));
             // The arguments 7, 15 and 6 appear in the query as id_language=7,
             // id_version_language=15 and id_version=6, with id_version first.
             api.updateLanguage(texts, 7, 15, 6, o.error());
         },
         "/rest/modifylanguage?" + tk + "&id_version=6&id_language=7&id_version_language=15"
                                        "&name=nam&description=des&new_description=new&keywords=key&support_url=sup"
                                        "&marketing_url=mar&policy_url=pol&screenshots_type1=scr&screenshots_type2=scr"
                                        "&screenshots_type3=scr&screenshots_type4=scr&screenshots_type5=scr",
         QList<WebCase>{
             {envelope(A, "modifyLanguage", R"({"result":200,"content":{"modifylanguage":{"key_0":{"done":1}}}})"), "ok"},
             {envelope(A, "modifyLanguage", R"({"result":200,"message":"Not saved","content":{"modifylanguage":{"key_0":{"done":0}}}})"),
              "E[StoreAPI 200 'UpdateLanguage - Not saved']"},
             {envelope(A, "modifyLanguage", R"({"result":500,"message":"no"})"), "E[StoreAPI 500 'UpdateLanguage - no']"},
         } + errorFailures},

        {"updateLanguage screenshots", false,
         [](O& api, WebOutcomes& o) { api.updateLanguage({{"screenshots_type3", "a.png,b.png"}}, 7, 15, 6, o.error()); },
         "/rest/modifylanguage?" + tk + "&id_version=6&id_language=7&id_version_language=15&screenshots_type3=a.png%2Cb.png",
         {}},

        {"deleteLanguage", false, [](O& api, WebOutcomes& o) { api.deleteLanguage(15, o.error()); },
         "/rest/deleteversionlanguage?" + tk + "&id_version_language=15",
         QList<WebCase>{
             {envelope(A, "deleteVersionLanguage", R"({"result":200,"content":{"deleteversionlanguage":{"key_0":{"done":"1"}}}})"),
              "ok"},
             {envelope(A, "deleteVersionLanguage", R"({"result":200,"message":"In use","content":{"deleteversionlanguage":{"key_0":{"done":"0"}}}})"),
              "E[StoreAPI 200 'DeleteLanguage - In use']"},
             {envelope(A, "deleteVersionLanguage", R"({"result":403,"message":"no"})"), "E[StoreAPI 403 'DeleteLanguage - no']"},
         } + errorFailures},

        {"versionListLanguages", false, [](O& api, WebOutcomes& o) { api.versionListLanguages(6, o.list()); },
         "/rest/versionlistlanguages?" + tk + "&id_version=6",
         QList<WebCase>{
             {envelope(A, "getVersionListLanguages",
                       R"({"result":200,"content":{"number":2,"versionlistlanguages":{"key_0":{"label":"French"},"key_1":{"label":"English"}}}})"),
              R"([{"label":"English"},{"label":"French"}])"},
             {envelope(A, "getVersionListLanguages", R"({"result":200,"content":{"number":0}})"), "[]"},
             {envelope(A, "getVersionListLanguages", R"({"result":500,"message":"x"})"),
              "[\"x\"] E[StoreAPI 500 'VersionListLanguages - x']"},
         } + QList<WebCase>{{raw("down", 503, "text/plain"), "none E[HTTP 503]"}}},

        {"getLanguagesList", false, [](O& api, WebOutcomes& o) { api.getLanguagesListWithCompletionBlock(o.list()); },
         "/rest/getlanguageslist",
         {
             {envelope(L, "getLanguagesList",
                       R"({"result":"200","content":{"number":"2","languages":{"key_0":{"label":"b"},"key_1":{"label":"B"}}}})"),
              R"([{"label":"B"},{"label":"b"}])"},
             {envelope(L, "getLanguagesList", R"({"result":500})"), "[] E[StoreAPI 500 'GetLanguagesList - ']"},
             {raw("down", 503, "text/plain"), "none E[HTTP 503]"},
         }},

        {"getCategoriesList", false, [](O& api, WebOutcomes&) { api.getCategoriesList(); }, "/rest/getcategorieslist",
         {
             {envelope(A, "getListCategories",
                       R"({"result":200,"content":{"number":1,"categories":{"key_0":{"label":"Games"}}}})"),
              R"(getCategoriesListReceived [{"label":"Games"}])"},
             {envelope(A, "getListCategories", R"({"result":500,"message":"x"})"),
              "getCategoriesListDidFail getLanguagesList failed: x"},
             {raw("down", 503, "text/plain"), "getCategoriesListDidFail getCategoriesList failed"},
         }},

        {"getRatingsList", false, [](O& api, WebOutcomes&) { api.getRatingsList(); }, "/rest/getratinglist",
         {
             {envelope(A, "getListRatings",
                       R"({"result":200,"content":{"number":3,"ratings":{"key_0":{"id_rating":2},"key_1":{"id_rating":10},"key_2":{"id_rating":1}}}})"),
              R"(getRatingsListReceived [{"id_rating":1},{"id_rating":2},{"id_rating":10}])"},
             {envelope(A, "getListRatings", R"({"result":500,"message":"x"})"), "getRatingsListDidFail getRatingsList failed: x"},
             {raw("{\"broken\":"), "getRatingsListDidFail getRatingsList failed"},
         }},

        {"getTweets", true, [](O& api, WebOutcomes&) { api.getTweets("orv_team1"); }, "/rest/twitter/tweets?id_twitter=orv_team1",
         {
             {envelope(T, "getTweets",
                       R"({"result":200,"content":{"number":2,"tweets":{"key_0":{"label":"z"},"key_1":{"label":"a"}}}})"),
              R"(getTweetsReceived [{"label":"a"},{"label":"z"}])"},
             {envelope(T, "getTweets", R"({"result":200,"content":{"number":0,"tweets":{"key_0":{}}}})"), "getTweetsReceived []"},
             {envelope(T, "getTweets", R"({"result":404,"message":"No user"})"), "getTweetsDidFail getTweetsDidFail failed: No user"},
             {raw("down", 503, "text/plain"), "getTweetsDidFail getTweetsDidFail failed"},
         }},

        {"twitterUserInfo", true, [](O& api, WebOutcomes&) { api.twitterUserInfo("orv_team1"); },
         "/rest/twitter/userinfo?id_twitter=orv_team1",
         {
             {envelope(T, "getUserInfos", R"({"result":200,"content":{"userinfo":{"name":"Orv"}}})"),
              R"(twitterUserInfoReceived {"name":"Orv"})"},
             {envelope(T, "getUserInfos", R"({"result":404,"message":"No user"})"), "twitterUserInfoDidFail twitterUserInfo failed: No user"},
             {raw("down", 503, "text/plain"), "twitterUserInfoDidFail twitterUserInfo failed"},
         }},

        {"stripeCharge", true,
         [](O& api, WebOutcomes&) { api.stripeCharge("tok_SECRET", 1250, "eur", "Order #12 & tip", 1); },
         "/rest/stripe/charge?stripeToken=tok_SECRET&amount=1250&currency=eur&description=Order%20%2312%20%26%20tip&test=1",
         {
             {envelope(S, "charge", R"({"result":200,"content":{"id":"ch_1"}})"), "stripeChargeDidSucceed {}"},
             {envelope(S, "charge", R"({"result":402,"message":"Declined","code":"card"})"),
              R"(stripeChargeDidFail {"code":"card","message":"Declined","result":402})"},
             {raw("down", 503, "text/plain"), "stripeChargeDidTechnicalFail E[HTTP 503]"},
         }},

        {"stripeChargeWithKey", true,
         [](O& api, WebOutcomes&) { api.stripeChargeWithKey("sk_SECRET", "tok_SECRET", 99, "usd", "x", 0); },
         "/rest/stripe/chargewithkey?stripeApiKey=sk_SECRET&stripeToken=tok_SECRET&amount=99&currency=usd&description=x&test=0",
         {
             {envelope(S, "chargewithkey", R"({"result":200})"), "stripeChargeDidSucceed {}"},
             {envelope(S, "chargewithkey", R"({"result":"402","message":"Declined"})"),
              R"(stripeChargeDidFail {"message":"Declined","result":"402"})"},
             {raw("{\"broken\":"), "stripeChargeDidTechnicalFail E[HTTP 200]"},
         }},

        {"setDeviceInfo", false,
         [](O& api, WebOutcomes&) {
             // The angle brackets and spaces are stripped from the device token: "<ab12 cd34 ef>"
             // becomes "ab12cd34ef". '/', '(', ')' and '&' are percent-encoded. Any JSON 200
             // answer counts as success, even one holding result 500.
             api.setDeviceInfo({{"device_token", "<ab12 cd34 ef>"}, {"os_version", "17.1"}, {"device_type", "phone"},
                                {"user_agent", "Orv/1 (x&y)"}});
         },
         "/rest/setdeviceinfo?device_token=ab12cd34ef&device_type=phone&os_version=17.1&user_agent=Orv%2F1%20%28x%26y%29",
         {
             {raw(R"({"anything":1})"), "setDeviceInfoSucceeded"},
             {raw(R"({"Ruzavi_Api_Apps":{"setDeviceInfo":{"result":500}}})"), "setDeviceInfoSucceeded"},
             {raw("down", 503, "text/plain"), "setDeviceInfoDidFail *"},
         }},
    };
}

}

// Walks every operation and case, checking one report per request, on the main thread, with no
// secret in outcomes, error texts or the log, and the exact target on the right server.
TEST_F(WebAPITest, EveryOperationSendsItsAddressAndMapsEveryAnswer)
{
    // Captures for the whole loop; the check after the loop covers the log lines of every case at
    // once.
    LogCapture log;
    for (const WebOperation& op : webOperations()) {
        LocalHttpServer& server = op.store ? store : web;
        // The route uses only the path before '?', since the server matches paths and the query is
        // checked separately against op.target.
        const QByteArray path = op.target.section('?', 0, 0).toUtf8();
        // An operation with no cases still runs once, with an answer of "{}" and an outcome
        // pattern that matches anything, so its request target is checked.
        const QList<WebCase> cases = op.cases.isEmpty() ? QList<WebCase>{{raw("{}"), "*"}} : op.cases;
        for (const WebCase& c : cases) {
            // Names the operation and expected outcome in every failure message from this
            // iteration.
            SCOPED_TRACE(QString("%1 -> %2").arg(op.name, c.outcome).toStdString());
            // Both servers are cleared so request counts and the other-server check below see only
            // this case's traffic.
            web.clearRequests();
            store.clearRequests();
            // Any method is routed, so a wrong method still gets an answer and fails on the GET
            // check below instead of failing by timeout.
            server.route("*", path, c.answer);

            WebOutcomes outcomes;
            {
                // A fresh client per case, destroyed at the end of this block before any answer
                // can arrive.
                OrvalisWebAPI api;
                api.setToken(Token);
                api.setDelegate(&outcomes);
                op.start(api, outcomes);
                // The client may go away at once: the request still reports.
            }
            // Waits for the first outcome to arrive.
            ASSERT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); }));
            // Gives late events a chance to arrive, so a second report would be counted by the
            // size check below.
            ASSERT_TRUE(settle()); // and it reports only once

            // On failure prints all recorded lines joined by " | " to show what came instead.
            ASSERT_EQ(outcomes.lines.size(), 1) << outcomes.lines.join(" | ").toStdString();
            EXPECT_TRUE(matches(outcomes.lines.first(), c.outcome)) << outcomes.lines.first().toStdString();
            EXPECT_FALSE(outcomes.lines.first().contains("SECRET")) << outcomes.lines.first().toStdString();
            // Scans every error description seen in this case, including ones not shown in the
            // outcome, for the secret and for a query fragment with the token.
            for (const QString& text : errorTexts)
                EXPECT_FALSE(text.contains("SECRET") || text.contains("token=")) << text.toStdString();
            // Emptied so the next case's scan covers only its own errors.
            errorTexts.clear();
            EXPECT_FALSE(outcomes.offMainThread);

            // Qt sends a GET again once when the connection drops before an answer.
            const QList<LocalHttpServer::Request> requests = server.requests();
            ASSERT_FALSE(requests.isEmpty());
            // Exactly one request for normal answers. After a dropped connection any count is
            // accepted, since the size is compared with itself, but the request list must still
            // not be empty.
            ASSERT_EQ(requests.size(), c.answer.drop == LocalHttpServer::Answer::Drop::None ? 1 : requests.size());
            for (const LocalHttpServer::Request& request : requests) {
                EXPECT_EQ(request.method, "GET");
                // Rebuilds the target from the raw path and undecoded query, adding '?' only when
                // there is a query, so it can equal op.target byte for byte.
                const QByteArray target = request.path + (request.rawQuery.isEmpty() ? "" : "?" + request.rawQuery);
                EXPECT_EQ(QString::fromUtf8(target), op.target);
            }
            // The other host's server must have received nothing, which catches a call sent to the
            // wrong host.
            EXPECT_TRUE((op.store ? web : store).requests().isEmpty());
        }
    }
    // Neither the addresses nor their secrets reach the log.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("SECRET") || line.contains("rest/")) << line.toStdString();
}

// Shows that requests run side by side, each completion reporting when its own answer arrives, and
// that each request uses the token set at the time of its call.
TEST_F(WebAPITest, OverlappingRequestsReportInTheOrderTheirAnswersArrive)
{
    // Builds a getVersionStatus answer whose status is the given text, which becomes the reported
    // value.
    const auto status = [](const char* s) {
        return envelope("Ruzavi_Api_Apps", "getVersionStatus",
                        QByteArray(R"({"result":200,"content":{"status":{"key_0":")") + s + "\"}}}");
    };
    // Version 1 is answered "slow" after 300 ms and every other version "fast" at once, so the
    // second request is answered first.
    web.route("GET", "/rest/getversionstatus", [status](const LocalHttpServer::Request& request) {
        LocalHttpServer::Answer answer = status(request.queryValue("id_version") == "1" ? "slow" : "fast");
        if (request.queryValue("id_version") == "1")
            answer.delayMs = 300;
        return answer;
    });
    WebOutcomes outcomes;
    OrvalisWebAPI api;
    api.setToken(Token);
    api.getVersionStatus(1, outcomes.value());
    // The first request must carry Token and the second "other", as checked by the loop below.
    api.setToken("other"); // read when each address is built
    api.getVersionStatus(2, outcomes.value());
    ASSERT_TRUE(waitUntil([&] { return outcomes.lines.size() == 2; }));
    ASSERT_TRUE(settle());
    // "fast" before "slow": outcomes follow answer arrival, not call order.
    EXPECT_EQ(outcomes.lines, QStringList({"\"fast\"", "\"slow\""}));
    const QList<LocalHttpServer::Request> requests = web.requests();
    ASSERT_EQ(requests.size(), 2);
    for (const LocalHttpServer::Request& request : requests)
        EXPECT_EQ(request.queryValue("token"), request.queryValue("id_version") == "1" ? Token : "other");
}

// A destroyed delegate must be dropped by the client, and a later request must report only to the
// new delegate.
TEST_F(WebAPITest, ADelegateThatIsGoneReceivesNothing)
{
    LocalHttpServer::Answer done =
        envelope("Ruzavi_Api_Apps", "modifyVersion", R"({"result":200,"content":{"modifyversion":{"key_0":{"done":1}}}})");
    // The 150 ms delay keeps the answer in flight while the delegate is destroyed.
    done.delayMs = 150;
    web.route("GET", "/rest/modifyversion", done);
    OrvalisWebAPI api;
    auto gone = std::make_unique<WebOutcomes>();
    api.setDelegate(gone.get());
    api.updateVersion({}, 1, 2);
    // Waits until the server has the request, so the delegate is destroyed mid-request rather than
    // before sending.
    ASSERT_TRUE(waitUntil([&] { return web.requests().size() == 1; }));
    gone.reset();
    // No call clears the delegate here; the client must notice the destruction itself.
    EXPECT_EQ(api.delegate(), nullptr);
    // Lets the delayed answer arrive and be handled with no delegate set.
    ASSERT_TRUE(settle());

    // A new delegate and a second call: only one "versionUpdated" may arrive, so the first answer
    // must not reach the new delegate late.
    WebOutcomes outcomes;
    api.setDelegate(&outcomes);
    api.updateVersion({}, 1, 2);
    ASSERT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(outcomes.lines, QStringList({"versionUpdated"}));
}

TEST_F(WebAPITest, SecretsTravelOnlyOverHttps)
{
    // A plain-HTTP server both hosts are pointed at for this test only; the fixture's TearDown
    // removes the variables afterwards.
    LocalHttpServer plain(LocalHttpServer::Scheme::Http);
    plain.route("*", "/rest/login", envelope("Ruzavi_Api_Members", "login", R"({"result":200})"));
    plain.route("*", "/rest/appinfo", envelope("Ruzavi_Api_Apps", "appInfo", R"({"result":200})"));
    // A full URL with the http scheme, in contrast to the scheme-less host of SetUp.
    qputenv("ORVALIS_WEBAPI_HOST", plain.url("").toString().toUtf8());
    qputenv("ORVALIS_STORE_HOST", plain.url("").toString().toUtf8());

    WebOutcomes outcomes;
    OrvalisWebAPI api;
    api.setDelegate(&outcomes);
    // Login and the keyed charge carry secrets, so the test expects them to fail with network code
    // -1 without any request leaving the client.
    api.login("ann", "SECRET", outcomes.value());
    api.stripeChargeWithKey("sk_SECRET", "tok_SECRET", 1, "usd", "d", 1);
    // The only call here that may go over plain HTTP; its empty answer content gives
    // "appInfoReceived {}".
    api.appInfo(3); // carries nothing secret
    ASSERT_TRUE(waitUntil([&] { return outcomes.lines.size() == 3; }));
    EXPECT_TRUE(outcomes.lines.contains("none E[Network -1]")) << outcomes.lines.join(" | ").toStdString();
    EXPECT_TRUE(outcomes.lines.contains("stripeChargeDidTechnicalFail E[Network -1]"));
    EXPECT_TRUE(outcomes.lines.contains("appInfoReceived {}"));
    // Exactly one request, for appinfo, proves the two secret-bearing calls never reached the
    // server.
    ASSERT_EQ(plain.requests().size(), 1);
    EXPECT_EQ(plain.requests().first().path, "/rest/appinfo");
}

// Checks that the content type, not the body, decides whether an answer counts as JSON.
TEST_F(WebAPITest, AnswersMustBeJSONByContentType)
{
    // A well-formed JSON body served as text/html must fail as "none E[HTTP 200]".
    web.route("*", "/rest/getversionstatus",
              raw(R"({"Ruzavi_Api_Apps":{"getVersionStatus":{"result":200,"content":{"status":{"key_0":"S"}}}}})", 200,
                  "text/html"));
    WebOutcomes outcomes;
    OrvalisWebAPI api;
    api.getVersionStatus(1, outcomes.value());
    // text/javascript with a charset parameter is accepted; result 200 with no content gives an
    // empty list "[]" and no error.
    web.route("*", "/rest/getlanguageslist",
              raw(R"({"Ruzavi_Api_Language":{"getLanguagesList":{"result":200}}})", 200, "text/javascript; charset=utf-8"));
    api.getLanguagesListWithCompletionBlock(outcomes.list());
    ASSERT_TRUE(waitUntil([&] { return outcomes.lines.size() == 2; }));
    EXPECT_TRUE(outcomes.lines.contains("none E[HTTP 200]"));
    EXPECT_TRUE(outcomes.lines.contains("[]"));
}

// Options with a value that cannot be written to JSON must fail locally, log the offending key,
// and send nothing.
TEST_F(WebAPITest, OptionsThatCannotBeWrittenFailBeforeSending)
{
    LogCapture log;
    WebOutcomes outcomes;
    OrvalisWebAPI api;
    // A QDateTime value, which the test expects to be refused during serialization.
    api.setOptions({{"when", QDateTime::currentDateTimeUtc()}}, 1, 2, outcomes.value());
    ASSERT_TRUE(waitUntil([&] { return !outcomes.lines.isEmpty(); }));
    // The failure uses the StoreAPI domain with code -1 and the localized message, and the value
    // is null ("none").
    EXPECT_EQ(outcomes.lines, QStringList({"none E[StoreAPI -1 '" + Localized("WEBSERVICES_OPTIONS_NOT_JSON") + "']"}));
    // The log names the offending entry by its key path, "options/when".
    EXPECT_TRUE(log.contains("options/when"));
    // Settling first means a request sent late would still be counted by the empty-request check.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(web.requests().isEmpty());
}
