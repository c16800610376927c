#pragma once

#include "Platform/Error.h"
#include "WebServices/OrvalisWebAPIDelegate.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// The client of the maker's web API. Every operation sends one GET whose
// query carries its arguments (each value percent-encoded on its own), reads
// the answer envelope {group: {call: {"result", "message", "content"}}} and
// hands the outcome, exactly once and on the main thread, to its completion
// or to the delegate. There is no shared instance: each user makes its own
// client and sets the token of an earlier sign-in before token-bearing calls.
// Requests in flight keep the client's token and delegate reference alive, so
// their outcomes still arrive after the client object itself is gone.
class OrvalisWebAPI {
public:
    // (value, error): the value is invalid when there is none.
    using ValueCompletion = std::function<void(const QVariant& value, const std::optional<Error>& error)>;
    // (list, error) of the keyed lists: no list only when the request failed.
    using ListCompletion = std::function<void(const std::optional<QVariantList>& list, const std::optional<Error>& error)>;
    using ErrorCompletion = std::function<void(const std::optional<Error>& error)>;

    OrvalisWebAPI();
    ~OrvalisWebAPI();
    OrvalisWebAPI(const OrvalisWebAPI&) = delete;
    OrvalisWebAPI& operator=(const OrvalisWebAPI&) = delete;

    // Not owned; a delegate that has been destroyed receives nothing.
    OrvalisWebAPIDelegate* delegate() const;
    void setDelegate(OrvalisWebAPIDelegate* delegate);
    QString token() const;
    void setToken(const QString& token);

    // Sign-in: the token on success; on a refusal the reason in the token's
    // place together with an error. Does not keep the token.
    void login(const QString& login, const QString& password, ValueCompletion completion);

    // Apps and versions.
    void downloadApps(ListCompletion completion);
    void viewApp(int appId, ValueCompletion completion);
    void createNewApp(const QString& name, ValueCompletion completion);
    void updateApp(const QVariantMap& app, ErrorCompletion completion);
    void appInfo(int appId);
    void getVersionStatus(int versionId, ValueCompletion completion);
    void createNewVersion(int appId, const QString& version, ValueCompletion completion);
    void viewVersion(int versionId);
    void updateVersion(const QVariantMap& version, int appId, int versionID);
    void setOptions(const QVariantMap& options, int appID, int versionID, ValueCompletion completion);
    // destination: true for the app stores ("prod"), false for a test ("test").
    void validateUpload(bool destination, int versionID, ErrorCompletion completion);
    void invalidateUpload(int versionId);

    // App-store listing languages and reference lists.
    void viewLanguage(int versionLanguageId, ValueCompletion completion);
    void createLanguage(const QVariantMap& texts, int idLanguage, int idVersion, ValueCompletion completion);
    void updateLanguage(const QVariantMap& texts, int idLanguage, int idVersionLanguage, int idVersion,
                        ErrorCompletion completion);
    void deleteLanguage(int idVersionLanguage, ErrorCompletion completion);
    void versionListLanguages(int versionId, ListCompletion completion);
    void getLanguagesListWithCompletionBlock(ListCompletion completion);
    void getCategoriesList();
    void getRatingsList();

    // Twitter relay, card charges and device registration.
    void getTweets(const QString& account);
    void twitterUserInfo(const QString& account);
    void stripeCharge(const QString& token, int amount, const QString& currency, const QString& description, int test);
    void stripeChargeWithKey(const QString& key, const QString& token, int amount, const QString& currency,
                             const QString& description, int test);
    void setDeviceInfo(const QVariantMap& device);

    struct State;

private:
    std::shared_ptr<State> m_state;
};
