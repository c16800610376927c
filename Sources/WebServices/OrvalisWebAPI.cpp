/*
 * Sends the client's calls to a REST service and hands the answers back to callers. Each public
 * method builds a Query, calls the local send() with a server, a path and whether the request
 * carries a secret, and passes a handler. The handler reads the answer as a RestEnvelope under a
 * fixed group and call name, where a result of 200 is success. Some methods report through a
 * completion; others report through the delegate by way of the shared State. Handlers capture that
 * State by shared_ptr, so it outlives the client, and they reach the delegate only while the
 * delegate's lifetime token lives. The session token is read once, when each request is built.
 */
#include "WebServices/OrvalisWebAPI.h"

#include "Extensions/ErrorExtensions.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "WebServices/RestEnvelope.h"
#include "WebServices/RestTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <cmath>

using Server = ServiceEndpoints::Server;
using Query = RestTransport::Query;

// What requests in flight share with the client.
struct OrvalisWebAPI::State {
    // Guards token, delegate and delegateLifetime. It is mutable so that the const readers can
    // lock it.
    mutable QMutex mutex;
    QString token;
    // The raw pointer is used only while delegateLifetime still locks. A delegate that has been
    // destroyed is then skipped, not called.
    OrvalisWebAPIDelegate* delegate = nullptr;
    // This comes from the delegate's m_lifetime in setDelegate. It is empty when no delegate is
    // set, so lock() yields null and nothing is sent.
    std::weak_ptr<int> delegateLifetime;

    // Returns a copy taken under the lock, so a request is built with one whole token even while
    // setToken runs on another thread.
    QString currentToken() const
    {
        QMutexLocker lock(&mutex);
        return token;
    }

    // Sends to the delegate now, when there is one still alive.
    void tell(const std::function<void(OrvalisWebAPIDelegate&)>& send) const
    {
        // The target is chosen under the lock, but send runs after the lock is released. A
        // delegate operation can therefore call setDelegate or setToken without waiting on this
        // same mutex.
        OrvalisWebAPIDelegate* target = nullptr;
        std::shared_ptr<int> alive;
        {
            QMutexLocker lock(&mutex);
            alive = delegateLifetime.lock();
            target = alive ? delegate : nullptr;
        }
        if (target)
            send(*target);
    }
};

namespace {

const QString Members = "Ruzavi_Api_Members";
const QString Apps = "Ruzavi_Api_Apps";
const QString Language = "Ruzavi_Api_Language";
const QString Twitter = "Ruzavi_Api_Twitter";
const QString Stripe = "Ruzavi_Api_Stripe";

// The contact pieces of an app's creation and update. The server expects the
// keys; the client has no identity of its own to put in them.
const Query contactPieces = {{"firstname", ""}, {"lastname", ""}, {"email", ""}, {"phone", ""}};

using Handler = std::function<void(const QVariant& document, const std::optional<Error>& error)>;

// Every call in this file goes through here. The transport learns from carriesSecret whether the
// request holds credentials, and the handler receives either the decoded document or the
// transport's error.
void send(Server server, const QString& path, const Query& query, bool carriesSecret, Handler handler)
{
    RestTransport::send(RestTransport::request(server, path, query), std::move(handler), carriesSecret);
}

// Posted to the main run loop: runs after the answer handler has returned.
void tellQueued(const std::shared_ptr<OrvalisWebAPI::State>& state,
                std::function<void(OrvalisWebAPIDelegate&)> send)
{
    // The State is captured by shared_ptr, so the post still reaches a delegate that is alive
    // after the OrvalisWebAPI object itself has been destroyed.
    MainThread::post([state, send = std::move(send)] { state->tell(send); });
}

QString number(int value)
{
    // Request values are sent as text. An int becomes its decimal digits, for example 42 gives
    // "42".
    return QString::number(value);
}

bool isDone(const RestEnvelope& answer, const QString& recordKey)
{
    // Reads recordKey/key_0/done. Only an int value of 1 counts as done, for example
    // {"modifyversion":{"key_0":{"done":1}}}.
    return RestEnvelope::intValue(answer.content({recordKey, "key_0", "done"})) == 1;
}

// The JSON value a text encodes, scalars at the top included; nothing when it does not decode.
std::optional<QVariant> decodeJSONText(const QString& text)
{
    // The text is wrapped in brackets so that a top-level scalar such as true or 42 also parses,
    // since the text becomes "[true]".
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
    // Anything other than exactly one element is refused. For example "1,2" becomes "[1,2]", with
    // two elements, and yields nothing.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().first().toVariant();
}

// A record with its "options" text replaced by the value it encodes, or
// removed when it is missing, is not a text or does not decode.
QVariant withOptionsDecoded(const QVariant& record, bool objectsOnly)
{
    // A record that is not a dictionary is passed back unchanged.
    if (record.typeId() != QMetaType::QVariantMap)
        return record;
    QVariantMap copy = record.toMap();
    // take() removes "options" at once. It comes back below only in decoded form, so a value that
    // cannot be decoded leaves the record without the key.
    const QVariant options = copy.take("options");
    if (options.typeId() == QMetaType::QString) {
        const std::optional<QVariant> decoded = decodeJSONText(options.toString());
        // With objectsOnly set, only a JSON object is kept. For example the text "[1,2]" decodes
        // to a list and is dropped; without objectsOnly the list is kept.
        if (decoded && (!objectsOnly || decoded->typeId() == QMetaType::QVariantMap))
            copy.insert("options", *decoded);
    }
    return copy;
}

// Why a value cannot be written as JSON, or nothing when it can.
std::optional<QString> notJSON(const QVariant& value, const QString& where)
{
    // Walks the value depth first and reports the first value that cannot be written, with its
    // path. For example {"a":[1, NaN]} under "options" gives "options/a/1 is not a finite number".
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        // A QVariantMap iterates in key order, so among several bad entries the one with the
        // smallest key is reported.
        for (auto it = map.begin(); it != map.end(); ++it)
            if (auto reason = notJSON(it.value(), where + "/" + it.key()))
                return reason;
        return std::nullopt;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        for (int i = 0; i < list.size(); ++i)
            if (auto reason = notJSON(list.at(i), where + "/" + QString::number(i)))
                return reason;
        return std::nullopt;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // NaN and infinities have no JSON form, so they are refused.
        if (!std::isfinite(value.toDouble()))
            return QString("%1 is not a finite number").arg(where);
        return std::nullopt;
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Nullptr:
    // An invalid QVariant and a null pointer are let through along with the scalars.
    case QMetaType::UnknownType:
        return std::nullopt;
    default:
        // Any other type is refused with its type name, for example a byte array or a date.
        return QString("%1 holds a %2, which JSON cannot hold").arg(where, QString::fromLatin1(value.typeName()));
    }
}

// The listing texts that the dictionary holds, in the order the server reads them.
void appendTexts(Query& query, const QVariantMap& texts, const QStringList& keys)
{
    // Only keys the dictionary holds are sent, in the order of keys. A missing key adds no pair at
    // all, rather than an empty value.
    for (const QString& key : keys)
        if (texts.contains(key))
            query.append({key, texts.value(key).toString()});
}

// The listing texts are sent by both createLanguage and updateLanguage.
const QStringList listingTexts = {"name", "description", "new_description", "keywords",
                                  "support_url", "marketing_url", "policy_url"};
// Only updateLanguage sends these, after the listing texts.
const QStringList screenshotLists = {"screenshots_type1", "screenshots_type2", "screenshots_type3",
                                     "screenshots_type4", "screenshots_type5"};

// A device token as text: data travels as its hexadecimal digits; a text
// loses its surrounding angle brackets and its spaces.
QString deviceTokenText(const QVariant& value)
{
    // Data is written as lowercase hexadecimal. For example the bytes 0xAB 0x01 give "ab01".
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    QString text = value.toString();
    qsizetype start = 0, end = text.size();
    // Leading and trailing runs of '<' or '>' are stripped from both ends, whichever bracket it
    // is. For example "<ab 12>" gives "ab12" once the spaces are removed.
    while (start < end && (text.at(start) == '<' || text.at(start) == '>'))
        ++start;
    while (end > start && (text.at(end - 1) == '<' || text.at(end - 1) == '>'))
        --end;
    return text.mid(start, end - start).remove(' ');
}

// The (value, error) completions share their reading: the value at the
// content path on 200; otherwise a rest-call error with, where the callers
// show it, the server's message in the value's place.
enum class Refusal { NoValue, Message };

// Builds the handler for calls that answer with a single value. On a transport error the value is
// invalid and the error is passed on. On a refusal the error carries errorName, the result and the
// server's message.
Handler valueHandler(const QString& group, const QString& call, const QStringList& contentPath,
                     const QString& errorName, Refusal refusal, OrvalisWebAPI::ValueCompletion completion)
{
    return [=](const QVariant& document, const std::optional<Error>& error) {
        if (error)
            return completion({}, error);
        // The envelope is looked up under {group, call}, the names that this service's answer is
        // filed under for this call.
        const RestEnvelope answer = RestEnvelope::read(document, {group, call});
        if (answer.result == 200)
            return completion(answer.content(contentPath), std::nullopt);
        // With Refusal::Message the caller receives the server's message as the value. With
        // Refusal::NoValue it receives an invalid QVariant.
        completion(refusal == Refusal::Message ? QVariant(answer.message) : QVariant(),
                   ErrorExtensions::errorWithRestCall(errorName, answer.result, answer.message));
    };
}

// The keyed-list completions share their reading: the sorted list on 200,
// otherwise a list holding the server's message, with an error.
Handler keyedListHandler(const QString& group, const QString& call, const QString& listKey,
                         const QString& sortKey, const QString& errorName,
                         const std::function<QVariant(const QVariant&)>& transform,
                         OrvalisWebAPI::ListCompletion completion)
{
    // On a transport error the list is nullopt. This lets callers tell "no answer" from a refusal,
    // which always delivers a list, even an empty one.
    return [=](const QVariant& document, const std::optional<Error>& error) {
        if (error)
            return completion(std::nullopt, error);
        const RestEnvelope answer = RestEnvelope::read(document, {group, call});
        if (answer.result != 200) {
            // The refusal list holds the message only when there is one. An empty message gives an
            // empty list.
            const QVariantList list = answer.message.isEmpty() ? QVariantList() : QVariantList{answer.message};
            return completion(list, ErrorExtensions::errorWithRestCall(errorName, answer.result, answer.message));
        }
        // The listKey path is split on '/', so "apps/app" reads content at {"apps","app"}. The
        // count comes from the answer's "number" entry.
        QVariantList list = RestEnvelope::keyedList(answer.content({"number"}),
                                                    answer.content(listKey.split('/')), sortKey);
        // The transform runs on each record after the list has been built and sorted.
        if (transform)
            for (QVariant& record : list)
                record = transform(record);
        completion(list, std::nullopt);
    };
}

// A delegate-style keyed list: at once, the list or one of two failure texts.
Handler delegateListHandler(const std::shared_ptr<OrvalisWebAPI::State>& state, const QString& group,
                            const QString& call, const QString& listKey, const QString& sortKey,
                            void (OrvalisWebAPIDelegate::*received)(const QVariantList&),
                            void (OrvalisWebAPIDelegate::*failed)(const QString&),
                            const QString& refusedText, const QString& failedText)
{
    // Each outcome is told to the delegate at once inside the answer handler, which is why the
    // lambdas can capture text and list by reference.
    return [=](const QVariant& document, const std::optional<Error>& error) {
        if (error)
            return state->tell([&](OrvalisWebAPIDelegate& d) { (d.*failed)(failedText); });
        const RestEnvelope answer = RestEnvelope::read(document, {group, call});
        if (answer.result != 200) {
            // refusedText holds a %1 that takes the server's message. failedText is used without a
            // placeholder when the transport itself failed.
            const QString text = refusedText.arg(answer.message);
            return state->tell([&](OrvalisWebAPIDelegate& d) { (d.*failed)(text); });
        }
        const QVariantList list = RestEnvelope::keyedList(answer.content({"number"}), answer.content({listKey}), sortKey);
        state->tell([&](OrvalisWebAPIDelegate& d) { (d.*received)(list); });
    };
}

}

// The State is shared so that answer handlers still in flight keep it alive after the client is
// gone.
OrvalisWebAPI::OrvalisWebAPI()
    : m_state(std::make_shared<State>())
{
}

OrvalisWebAPI::~OrvalisWebAPI() = default;

OrvalisWebAPIDelegate* OrvalisWebAPI::delegate() const
{
    QMutexLocker lock(&m_state->mutex);
    // This returns null once the delegate's lifetime token has expired, even though the raw
    // pointer is still stored.
    return m_state->delegateLifetime.expired() ? nullptr : m_state->delegate;
}

void OrvalisWebAPI::setDelegate(OrvalisWebAPIDelegate* delegate)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->delegate = delegate;
    // Setting null clears the weak pointer too, so tell() stops sending straight away.
    m_state->delegateLifetime = delegate ? std::weak_ptr<int>(delegate->m_lifetime) : std::weak_ptr<int>();
}

QString OrvalisWebAPI::token() const
{
    // Each request reads the token when it is built, so a later setToken does not affect requests
    // already sent.
    return m_state->currentToken();
}

void OrvalisWebAPI::setToken(const QString& token)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->token = token;
}

// MARK: Sign-in

void OrvalisWebAPI::login(const QString& login, const QString& password, ValueCompletion completion)
{
    // Only a 200 carrying a token opens a session; anything else is refused,
    // with the reason where the sign-in forms show it.
    send(Server::WebAPI, "rest/login", {{"login", login}, {"pwd", password}}, true,
         [completion](const QVariant& document, const std::optional<Error>& error) {
             // A transport error reaches the caller with an invalid value and the transport's
             // error.
             if (error)
                 return completion({}, error);
             const RestEnvelope answer = RestEnvelope::read(document, {Members, "login"});
             const QVariant token = answer.content({"login", "key_0", "token"});
             const int type = token.typeId();
             // The token is accepted as a string, or as a number the answer decoded as LongLong or
             // Double, as long as its text is not empty. For example the number 12345 becomes
             // "12345".
             const bool hasToken = (type == QMetaType::QString || type == QMetaType::LongLong || type == QMetaType::Double)
                                   && !token.toString().isEmpty();
             if (answer.result == 200 && hasToken)
                 return completion(token.toString(), std::nullopt);
             // An empty server message is replaced by a localized text, so the value shown to the
             // user is never blank.
             const QString reason = answer.message.isEmpty() ? Localized("WEBSERVICES_LOGIN_NO_TOKEN") : answer.message;
             completion(reason, ErrorExtensions::errorWithRestCall("login", answer.result, reason));
         });
}

// MARK: Apps and versions

void OrvalisWebAPI::downloadApps(ListCompletion completion)
{
    // The list is read under apps/app with no sort key. Each app's options text is decoded into
    // whatever JSON value it holds.
    send(Server::WebAPI, "rest/getuser", {{"token", token()}}, true,
         keyedListHandler(Members, "getUser", "apps/app", {}, "GetUser",
                          [](const QVariant& record) { return withOptionsDecoded(record, false); },
                          std::move(completion)));
}

void OrvalisWebAPI::viewApp(int appId, ValueCompletion completion)
{
    // The request needs the session token and is flagged as carrying a secret.
    send(Server::WebAPI, "rest/viewapp", {{"token", token()}, {"id_app", number(appId)}}, true,
         [completion](const QVariant& document, const std::optional<Error>& error) {
             if (error)
                 return completion({}, error);
             // On success the value is the first record, under viewapp/key_0.
             const RestEnvelope answer = RestEnvelope::read(document, {Apps, "viewAppDetails"});
             if (answer.result == 200)
                 return completion(answer.content({"viewapp", "key_0"}), std::nullopt);
             // The callers read the reason from the dictionary; the error tells them it is not a record.
             QVariantMap reason;
             // The "message" entry is added only when the server gave one, so callers can get an
             // empty dictionary.
             if (!answer.message.isEmpty())
                 reason.insert("message", answer.message);
             completion(reason, ErrorExtensions::errorWithRestCall("ViewApp", answer.result, answer.message));
         });
}

void OrvalisWebAPI::createNewApp(const QString& name, ValueCompletion completion)
{
    // type and default_language are sent with fixed values, and the app's name comes from the
    // caller.
    Query query = {{"token", token()}, {"type", "3"}, {"name", name}, {"default_language", "7"}};
    // The empty contact keys are appended after the app's own fields.
    query += contactPieces;
    send(Server::WebAPI, "rest/createapp", query, true,
         valueHandler(Apps, "createApp", {"createapp", "key_0", "id_app"},
                      "CreateNewApp", Refusal::NoValue, std::move(completion)));
}

void OrvalisWebAPI::updateApp(const QVariantMap& app, ErrorCompletion completion)
{
    // id_app is read with RestEnvelope::intValue, which lets the dictionary hold it in whatever
    // numeric form intValue accepts.
    Query query = {{"token", token()},
                   {"id_app", number(RestEnvelope::intValue(app.value("id_app")))},
                   {"name", app.value("name").toString()},
                   {"default_language", "7"}};
    query += contactPieces;
    send(Server::WebAPI, "rest/modifyapp", query, true,
         [completion](const QVariant& document, const std::optional<Error>& error) {
             if (error)
                 return completion(error);
             const RestEnvelope answer = RestEnvelope::read(document, {Apps, "modifyApp"});
             if (answer.result != 200)
                 return completion(ErrorExtensions::errorWithRestCall("UpdateApp", answer.result, answer.message));
             // A 200 whose record is not done is still a failure. It is reported with code 200 so
             // callers can tell it from a refused result.
             if (!isDone(answer, "modifyapp"))
                 return completion(ErrorExtensions::errorWithRestCall("UpdateApp", 200, answer.message));
             completion(std::nullopt);
         });
}

void OrvalisWebAPI::appInfo(int appId)
{
    // The State is copied into the handler rather than using this, so the handler does not depend
    // on the client object staying alive.
    const std::shared_ptr<State> state = m_state;
    // No token is sent and the request is not flagged as carrying a secret.
    send(Server::WebAPI, "rest/appinfo", {{"id_app", number(appId)}}, false,
         [state](const QVariant& document, const std::optional<Error>& error) {
             if (error) {
                 // The transport error's description is put into the failure text.
                 const QString text = QString("App info failed: %1").arg(error->description);
                 return state->tell([&](OrvalisWebAPIDelegate& d) { d.appInfoDidFail(text); });
             }
             const RestEnvelope answer = RestEnvelope::read(document, {Apps, "appInfo"});
             if (answer.result != 200) {
                 const QString text = QString("App info failed: %1").arg(answer.message);
                 return state->tell([&](OrvalisWebAPIDelegate& d) { d.appInfoDidFail(text); });
             }
             // With objectsOnly set, options are kept only when they decode to a JSON object, so
             // the delegate receives either a dictionary or no "options" key.
             const QVariantMap app = withOptionsDecoded(answer.content({"appinfo", "key_0"}), true).toMap();
             state->tell([&](OrvalisWebAPIDelegate& d) { d.appInfoReceived(app); });
         });
}

void OrvalisWebAPI::getVersionStatus(int versionId, ValueCompletion completion)
{
    // The value is the record at status/key_0.
    send(Server::WebAPI, "rest/getversionstatus", {{"token", token()}, {"id_version", number(versionId)}}, true,
         valueHandler(Apps, "getVersionStatus", {"status", "key_0"},
                      "GetVersionStatus", Refusal::NoValue, std::move(completion)));
}

void OrvalisWebAPI::createNewVersion(int appId, const QString& version, ValueCompletion completion)
{
    const Query query = {{"token", token()}, {"id_app", number(appId)}, {"version", version},
                         {"copyright", "copyright"}, {"primary_category", "1"}, {"second_category", "2"},
                         {"rating", "1"}};
    // With Refusal::Message, a refused creation hands the server's message to the caller as the
    // value.
    send(Server::WebAPI, "rest/createversion", query, true,
         valueHandler(Apps, "createVersion", {"createversion", "key_0", "id_version"},
                      "CreateNewVersion", Refusal::Message, std::move(completion)));
}

void OrvalisWebAPI::viewVersion(int versionId)
{
    const std::shared_ptr<State> state = m_state;
    send(Server::WebAPI, "rest/viewversion", {{"token", token()}, {"id_version", number(versionId)}}, true,
         [state](const QVariant& document, const std::optional<Error>& error) {
             // On a transport error the delegate gets fixed text, not the error's description.
             if (error)
                 return state->tell([](OrvalisWebAPIDelegate& d) { d.viewVersionDidFail("viewApp failed"); });
             const RestEnvelope answer = RestEnvelope::read(document, {Apps, "viewVersionDetails"});
             if (answer.result != 200) {
                 const QString text = QString("View App failed: %1").arg(answer.message);
                 return state->tell([&](OrvalisWebAPIDelegate& d) { d.viewVersionDidFail(text); });
             }
             // The version record is the first entry under viewversion/key_0.
             const QVariantMap version = answer.content({"viewversion", "key_0"}).toMap();
             state->tell([&](OrvalisWebAPIDelegate& d) { d.viewVersionReceived(version); });
         });
}

void OrvalisWebAPI::updateVersion(const QVariantMap& version, int appId, int versionID)
{
    // The secondary category is read from the dictionary's "secondary_category" but is sent as
    // "second_category". The numeric fields go through intValue.
    const Query query = {{"token", token()},
                         {"id_app", number(appId)},
                         {"id_version", number(versionID)},
                         {"version", version.value("version").toString()},
                         {"copyright", version.value("copyright").toString()},
                         {"primary_category", number(RestEnvelope::intValue(version.value("primary_category")))},
                         {"second_category", number(RestEnvelope::intValue(version.value("secondary_category")))},
                         {"rating", number(RestEnvelope::intValue(version.value("rating")))}};
    const std::shared_ptr<State> state = m_state;
    send(Server::WebAPI, "rest/modifyversion", query, true,
         [state](const QVariant& document, const std::optional<Error>& error) {
             // Transport errors and refusals are told to the delegate at once.
             if (error)
                 return state->tell([](OrvalisWebAPIDelegate& d) { d.versionUpdateDidFail("Update version failed"); });
             const RestEnvelope answer = RestEnvelope::read(document, {Apps, "modifyVersion"});
             if (answer.result != 200) {
                 const QString text = QString("Update version failed: %1").arg(answer.message);
                 return state->tell([&](OrvalisWebAPIDelegate& d) { d.versionUpdateDidFail(text); });
             }
             // A completed update and a 200 that was not done are both posted to the main run
             // loop, so they reach the delegate only after this handler has returned.
             if (isDone(answer, "modifyversion"))
                 return tellQueued(state, [](OrvalisWebAPIDelegate& d) { d.versionUpdated(); });
             const QString text = answer.message;
             // The bare server message is sent here, without the "Update version failed" prefix
             // used for refusals.
             tellQueued(state, [text](OrvalisWebAPIDelegate& d) { d.versionUpdateDidFail(text); });
         });
}

void OrvalisWebAPI::setOptions(const QVariantMap& options, int appID, int versionID, ValueCompletion completion)
{
    // Options that cannot be written would be lost without a word if the
    // request went out without them: the call fails before sending.
    if (const std::optional<QString> reason = notJSON(options, "options")) {
        // The reason gives the path of the first bad value, for example options/colors/2.
        logLine(QString("The app's options cannot be written as JSON: %1").arg(*reason));
        // The failure is posted rather than called directly, so the completion runs only after
        // setOptions has returned, as it does on the sending path.
        MainThread::post([completion] {
            // Error domain "StoreAPI", code -1.
            completion({}, Error{"StoreAPI", -1, Localized("WEBSERVICES_OPTIONS_NOT_JSON")});
        });
        return;
    }
    // Once the check above has passed, every value in the map has a JSON form, so conversion loses
    // nothing. The text is sent indented.
    const QString json = QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(options)).toJson(QJsonDocument::Indented));
    const Query query = {{"token", token()}, {"id_app", number(appID)}, {"id_version", number(versionID)},
                         {"options", json}};
    // The value returned is the version id under setOptions/key_0.
    send(Server::WebAPI, "rest/setoptions", query, true,
         valueHandler(Apps, "setOptions", {"setOptions", "key_0", "id_version"},
                      "SetOptions", Refusal::Message, std::move(completion)));
}

void OrvalisWebAPI::validateUpload(bool destination, int versionID, ErrorCompletion completion)
{
    // A refused validation must stop the publishing flow, so the answer is read.
    const Query query = {{"token", token()}, {"id_version", number(versionID)},
                         {"destination", destination ? "prod" : "test"}};
    // destination true is sent as "prod" and false as "test".
    send(Server::WebAPI, "rest/validateupload", query, true,
         [completion](const QVariant& document, const std::optional<Error>& error) {
             if (error)
                 return completion(error);
             const RestEnvelope answer = RestEnvelope::read(document, {Apps, "validateUpload"});
             if (answer.result != 200)
                 return completion(ErrorExtensions::errorWithRestCall("ValidateUpload", answer.result, answer.message));
             completion(std::nullopt);
         });
}

// The outcome goes to the delegate rather than to a completion.
void OrvalisWebAPI::invalidateUpload(int versionId)
{
    const std::shared_ptr<State> state = m_state;
    send(Server::WebAPI, "rest/invalidateupload", {{"token", token()}, {"id_version", number(versionId)}}, true,
         [state](const QVariant& document, const std::optional<Error>& error) {
             if (error) {
                 const QString text = error->description;
                 return state->tell([&](OrvalisWebAPIDelegate& d) { d.invalidateUploadFailed(text); });
             }
             const RestEnvelope answer = RestEnvelope::read(document, {Apps, "invalidateUpload"});
             // Success needs both a 200 and a done record under "invalidate". The success is
             // posted, while failures are told at once.
             if (answer.result == 200 && isDone(answer, "invalidate"))
                 return tellQueued(state, [](OrvalisWebAPIDelegate& d) { d.invalidateUploadSucceeded(); });
             // Every withdrawal ends in one outcome, a refused one included.
             const QString text = QString("Create new language failed: %1").arg(answer.message);
             state->tell([&](OrvalisWebAPIDelegate& d) { d.invalidateUploadFailed(text); });
         });
}

// MARK: Listing languages and reference lists

void OrvalisWebAPI::viewLanguage(int versionLanguageId, ValueCompletion completion)
{
    // The value is the record under viewversionlanguage/key_0.
    send(Server::WebAPI, "rest/viewlanguage", {{"token", token()}, {"id_version_language", number(versionLanguageId)}},
         true, valueHandler(Apps, "viewVersionLanguageDetails", {"viewversionlanguage", "key_0"},
                            "ViewLanguage", Refusal::NoValue, std::move(completion)));
}

void OrvalisWebAPI::createLanguage(const QVariantMap& texts, int idLanguage, int idVersion, ValueCompletion completion)
{
    // Only the texts the dictionary holds are appended, in listingTexts order, after the ids.
    Query query = {{"token", token()}, {"id_version", number(idVersion)}, {"id_language", number(idLanguage)}};
    appendTexts(query, texts, listingTexts);
    // The value is the new id_version_language. A refusal hands back the server's message as the
    // value.
    send(Server::WebAPI, "rest/createlanguage", query, true,
         valueHandler(Apps, "createLanguage", {"createlanguage", "key_0", "id_version_language"},
                      "CreataLanguage", Refusal::Message, std::move(completion)));
}

namespace {

// The language update and deletion: a refusal, or a change the server did not make, is an error.
Handler doneHandler(const QString& call, const QString& recordKey, const QString& errorName,
                    OrvalisWebAPI::ErrorCompletion completion)
{
    // Its answers are always read under the Apps group. A 200 that did not complete is reported
    // with code 200.
    return [=](const QVariant& document, const std::optional<Error>& error) {
        if (error)
            return completion(error);
        const RestEnvelope answer = RestEnvelope::read(document, {Apps, call});
        if (answer.result != 200)
            return completion(ErrorExtensions::errorWithRestCall(errorName, answer.result, answer.message));
        if (!isDone(answer, recordKey))
            return completion(ErrorExtensions::errorWithRestCall(errorName, 200, answer.message));
        completion(std::nullopt);
    };
}

}

void OrvalisWebAPI::updateLanguage(const QVariantMap& texts, int idLanguage, int idVersionLanguage, int idVersion,
                                   ErrorCompletion completion)
{
    // The update adds id_version_language to the same ids that createLanguage sends.
    Query query = {{"token", token()}, {"id_version", number(idVersion)}, {"id_language", number(idLanguage)},
                   {"id_version_language", number(idVersionLanguage)}};
    appendTexts(query, texts, listingTexts);
    // Screenshot lists are appended after all the listing texts, and only the keys present are
    // sent.
    appendTexts(query, texts, screenshotLists);
    send(Server::WebAPI, "rest/modifylanguage", query, true,
         doneHandler("modifyLanguage", "modifylanguage", "UpdateLanguage", std::move(completion)));
}

void OrvalisWebAPI::deleteLanguage(int idVersionLanguage, ErrorCompletion completion)
{
    // No texts are sent, only the record id and the token.
    send(Server::WebAPI, "rest/deleteversionlanguage",
         {{"token", token()}, {"id_version_language", number(idVersionLanguage)}}, true,
         doneHandler("deleteVersionLanguage", "deleteversionlanguage", "DeleteLanguage", std::move(completion)));
}

void OrvalisWebAPI::versionListLanguages(int versionId, ListCompletion completion)
{
    // The languages are read under versionlistlanguages and sorted by "label".
    send(Server::WebAPI, "rest/versionlistlanguages", {{"token", token()}, {"id_version", number(versionId)}}, true,
         keyedListHandler(Apps, "getVersionListLanguages", "versionlistlanguages", "label", "VersionListLanguages",
                          {}, std::move(completion)));
}

void OrvalisWebAPI::getLanguagesListWithCompletionBlock(ListCompletion completion)
{
    // A public list: no token is sent and the request is not flagged as carrying a secret.
    send(Server::WebAPI, "rest/getlanguageslist", {}, false,
         keyedListHandler(Language, "getLanguagesList", "languages", "label", "GetLanguagesList", {},
                          std::move(completion)));
}

void OrvalisWebAPI::getCategoriesList()
{
    // The outcome goes to the delegate at once. The refusal text takes the server's message, and
    // the transport-failure text is fixed.
    send(Server::WebAPI, "rest/getcategorieslist", {}, false,
         delegateListHandler(m_state, Apps, "getListCategories", "categories", "label",
                             &OrvalisWebAPIDelegate::getCategoriesListReceived,
                             &OrvalisWebAPIDelegate::getCategoriesListDidFail,
                             "getLanguagesList failed: %1", "getCategoriesList failed"));
}

void OrvalisWebAPI::getRatingsList()
{
    // Ratings are sorted by "id_rating" rather than by label.
    send(Server::WebAPI, "rest/getratinglist", {}, false,
         delegateListHandler(m_state, Apps, "getListRatings", "ratings", "id_rating",
                             &OrvalisWebAPIDelegate::getRatingsListReceived,
                             &OrvalisWebAPIDelegate::getRatingsListDidFail,
                             "getRatingsList failed: %1", "getRatingsList failed"));
}

// MARK: Twitter relay, card charges, device registration

void OrvalisWebAPI::getTweets(const QString& account)
{
    // Sent to the Store server without a token. Tweets are sorted by "label".
    send(Server::Store, "rest/twitter/tweets", {{"id_twitter", account}}, false,
         delegateListHandler(m_state, Twitter, "getTweets", "tweets", "label",
                             &OrvalisWebAPIDelegate::getTweetsReceived, &OrvalisWebAPIDelegate::getTweetsDidFail,
                             "getTweetsDidFail failed: %1", "getTweetsDidFail failed"));
}

void OrvalisWebAPI::twitterUserInfo(const QString& account)
{
    const std::shared_ptr<State> state = m_state;
    // The user's record is read under "userinfo". Transport errors give fixed text.
    send(Server::Store, "rest/twitter/userinfo", {{"id_twitter", account}}, false,
         [state](const QVariant& document, const std::optional<Error>& error) {
             if (error)
                 return state->tell([](OrvalisWebAPIDelegate& d) { d.twitterUserInfoDidFail("twitterUserInfo failed"); });
             const RestEnvelope answer = RestEnvelope::read(document, {Twitter, "getUserInfos"});
             if (answer.result != 200) {
                 const QString text = QString("twitterUserInfo failed: %1").arg(answer.message);
                 return state->tell([&](OrvalisWebAPIDelegate& d) { d.twitterUserInfoDidFail(text); });
             }
             const QVariantMap userInfo = answer.content({"userinfo"}).toMap();
             state->tell([&](OrvalisWebAPIDelegate& d) { d.twitterUserInfoReceived(userInfo); });
         });
}

namespace {

// Both charges report through the plain charge's delegate operations.
Handler chargeHandler(const std::shared_ptr<OrvalisWebAPI::State>& state, const QString& call)
{
    // Any transport error, a success and a refusal each reach the delegate at once through the
    // plain charge's three operations.
    return [=](const QVariant& document, const std::optional<Error>& error) {
        if (error) {
            // The error is copied out of the optional so the reference lambda below has a value of
            // its own to pass.
            const Error failure = *error;
            return state->tell([&](OrvalisWebAPIDelegate& d) { d.stripeChargeDidTechnicalFail(failure); });
        }
        const RestEnvelope answer = RestEnvelope::read(document, {Stripe, call});
        if (answer.result == 200)
            return state->tell([](OrvalisWebAPIDelegate& d) { d.stripeChargeDidSucceed({}); });
        // A refusal passes the envelope's whole record, leaving it to the delegate to read the
        // reason.
        const QVariantMap record = answer.record;
        state->tell([&](OrvalisWebAPIDelegate& d) { d.stripeChargeDidFail(record); });
    };
}

}

void OrvalisWebAPI::stripeCharge(const QString& token, int amount, const QString& currency, const QString& description,
                                 int test)
{
    // The amount is sent as integer text and test as its number. The request is flagged as
    // carrying a secret.
    const Query query = {{"stripeToken", token}, {"amount", number(amount)}, {"currency", currency},
                         {"description", description}, {"test", number(test)}};
    send(Server::Store, "rest/stripe/charge", query, true, chargeHandler(m_state, "charge"));
}

void OrvalisWebAPI::stripeChargeWithKey(const QString& key, const QString& token, int amount, const QString& currency,
                                        const QString& description, int test)
{
    // The only difference from stripeCharge is the API key sent first, and the answer is read
    // under "chargewithkey".
    const Query query = {{"stripeApiKey", key}, {"stripeToken", token}, {"amount", number(amount)},
                         {"currency", currency}, {"description", description}, {"test", number(test)}};
    send(Server::Store, "rest/stripe/chargewithkey", query, true, chargeHandler(m_state, "chargewithkey"));
}

void OrvalisWebAPI::setDeviceInfo(const QVariantMap& device)
{
    Query query;
    // Only the keys the dictionary holds are sent, in a fixed order. Note the key is "device_Id"
    // with that exact case.
    if (device.contains("device_Id"))
        query.append({"device_Id", device.value("device_Id").toString()});
    // The device token is normalized first, for example "<ab cd>" is sent as "abcd".
    if (device.contains("device_token"))
        query.append({"device_token", deviceTokenText(device.value("device_token"))});
    appendTexts(query, device, {"device_type", "os_version", "user_agent"});
    const std::shared_ptr<State> state = m_state;
    // The answer is not read: the server acknowledges every registration.
    send(Server::WebAPI, "rest/setdeviceinfo", query, false,
         [state](const QVariant&, const std::optional<Error>& error) {
             // A transport error's description goes to the delegate. Any answer at all counts as
             // success.
             if (error) {
                 const QString text = error->description;
                 return state->tell([&](OrvalisWebAPIDelegate& d) { d.setDeviceInfoDidFail(text); });
             }
             state->tell([](OrvalisWebAPIDelegate& d) { d.setDeviceInfoSucceeded(); });
         });
}
