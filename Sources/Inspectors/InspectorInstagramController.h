#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

class AuthorizeInstagramWindow;
class ModuleInstagram;
class OneModule;
class QLineEdit;
class QPushButton;
class View;
struct Error;

// The Instagram account of a module and its sign-in. Signed out (no token),
// the account can be typed; Return stores it, fetches again and opens the
// sign-in sheet. A token the sheet brings back is stored in the module
// (the published app needs it) and signs in: the field locks and logout
// unlocks. Logout forgets the token and keeps the account and the photos
// shown. The token is never shown or logged.
class InspectorInstagramController : public QObject {
public:
    InspectorInstagramController();
    ~InspectorInstagramController() override;

    static InspectorInstagramController* sharedController();

    QWidget* view() const;
    QLineEdit* accountField() const { return m_oAccountName; }
    QPushButton* logoutButton() const { return m_oLogoutButton; }
    // The sheet of the last sign-in, while it lives.
    AuthorizeInstagramWindow* instagramWindow() const;

    ModuleInstagram* module() const;
    // Keeps the module and shows its account and whether it is signed in.
    void setItem(OneModule* module);

    void changeAccount();
    // Opens a sign-in sheet on the main window for the client and redirect
    // address; without a client id the user is told which setting is missing.
    void authorizeInstagram(const QString& clientID, const QString& redirectURL);
    void logout();

    // The authorize page's address, every value percent-encoded; nothing
    // (and the reason) without an authorize address or a client id.
    static std::optional<QUrl> authorizeURL(const QString& clientID, const QString& redirectURL, Error* error);

private:
    void showSignedIn(bool signedIn);

    QPointer<View> m_view;
    QLineEdit* m_oAccountName = nullptr;
    QPushButton* m_oLogoutButton = nullptr;
    QPointer<AuthorizeInstagramWindow> m_instagramWindow;
    QPointer<ModuleInstagram> m_module;
};
