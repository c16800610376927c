#pragma once

#include "Publish/PublishStage.h"
#include "WebServices/OrvalisWebAPI.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The sign-in stage of the test flow: signs the user in to the maker's web
// API, keeps the token and the account's apps in the session and moves the
// wizard on by itself. Continue stays disabled; Back too, as the first stage.
//
// The account is remembered in the user defaults ("SubmitLogin"), the
// password in the keychain, and only once the server has accepted it.
class PublishLoginController : public PublishStage, public OrvalisWebAPIDelegate {
    Q_OBJECT
public:
    explicit PublishLoginController(QWidget* parent = nullptr);

    std::optional<bool> canContinue() const override { return false; }

    // The sign-in button's action.
    void connectToServer();
    void downloadApps();
    void proceedToNextStage();
    // The link to the maker's sign-up page.
    void setHyperlinkWithTextField(QLabel* field);
    // The hidden line a sign-in shows when no keychain can keep the password;
    // the App Store listing's sign-in has one too.
    static QLabel* makeKeychainNote(QWidget* parent = nullptr);

    QLineEdit* oConnectLogin() const { return m_oConnectLogin; }
    QLineEdit* oConnectPassword() const { return m_oConnectPassword; }
    QLabel* oConnectErrorMessage() const { return m_oConnectErrorMessage; }
    QLabel* oGetAccount() const { return m_oGetAccount; }
    QLabel* keychainNote() const { return m_keychainNote; }
    QProgressBar* oConnectProgress() const { return m_oConnectProgress; }
    QPushButton* connectButton() const { return m_connectButton; }

protected:
    PublishLoginController(const QString& resourceName, QWidget* parent);
    // While the sign-in runs: the spinner here, an overlay in the app-store flow.
    virtual void startWaiting();
    virtual void stopWaiting();

private:
    void awakeFromNib();
    void showError(const QString& message);

    OrvalisWebAPI m_orvalisWebAPI;
    QLineEdit* m_oConnectLogin = nullptr;
    QLineEdit* m_oConnectPassword = nullptr;
    QLabel* m_oConnectErrorMessage = nullptr;
    QLabel* m_oGetAccount = nullptr;
    QLabel* m_keychainNote = nullptr;
    QProgressBar* m_oConnectProgress = nullptr;
    QPushButton* m_connectButton = nullptr;
};
