/*
 * Builds the Instagram inspector body, keeps the shown module in a guarded pointer, and ties the
 * account field and logout button to it. Return in the field stores the account, restarts the
 * module's fetch and opens a sign-in sheet whose address authorizeURL builds. The sheet's answer
 * is written to the module that was being signed in. The view is updated only if this controller
 * still lives and that module is still the one shown. Signed-in state is a non-empty token, and
 * showSignedIn flips the field and button between the two states.
 */
#include "Inspectors/InspectorInstagramController.h"

#include "Design/WorkspaceLink.h"
#include "Feeds/AuthorizeInstagramWindow.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleInstagram.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/OutsideServices.h"
#include "Platform/View.h"

#include <QLineEdit>
#include <QPushButton>

InspectorInstagramController::InspectorInstagramController()
{
    // The layout "InspectorInstagram": the account field over the logout button.
    m_view = InspectorLayout::body(112);
    m_view->setObjectName(QStringLiteral("InspectorInstagram"));
    m_oAccountName = InspectorLayout::field(Localized("INSPECTOR_ACCOUNT_NAME"), 10, m_view);
    m_oAccountName->setObjectName(QStringLiteral("AccountName"));
    m_oLogoutButton = new QPushButton(Localized("INSPECTOR_INSTAGRAM_LOGOUT"), m_view);
    m_oLogoutButton->setObjectName(QStringLiteral("Logout"));
    m_oLogoutButton->setGeometry(16, 72, 120, 28);
    InspectorLayout::onTextAction(m_oAccountName, [this] { changeAccount(); });
    connect(m_oLogoutButton, &QPushButton::clicked, this, [this] { logout(); });
    showSignedIn(false);
    // Registering here makes sharedController return this instance rather than make another.
    InspectorLayout::shared<InspectorInstagramController>() = this;
}

InspectorInstagramController::~InspectorInstagramController()
{
    // A sheet with no window above it is ours to remove.
    if (m_instagramWindow && !m_instagramWindow->parent())
        delete m_instagramWindow;
    // m_view is a QPointer, so if the body was already destroyed elsewhere this deletes null and
    // does nothing.
    delete m_view;
}

InspectorInstagramController* InspectorInstagramController::sharedController()
{
    return InspectorLayout::sharedController<InspectorInstagramController>();
}

QWidget* InspectorInstagramController::view() const
{
    return m_view;
}

AuthorizeInstagramWindow* InspectorInstagramController::instagramWindow() const
{
    return m_instagramWindow;
}

ModuleInstagram* InspectorInstagramController::module() const
{
    return m_module;
}

void InspectorInstagramController::showSignedIn(bool signedIn)
{
    // While signed in the account can't be retyped; logout is the only way back to an editable
    // field.
    m_oAccountName->setEnabled(!signedIn);
    m_oLogoutButton->setEnabled(signedIn);
}

void InspectorInstagramController::setItem(OneModule* module)
{
    // Any other kind of module casts to null, which empties the field and shows signed out.
    m_module = dynamic_cast<ModuleInstagram*>(module);
    m_oAccountName->setText(m_module ? m_module->accountName() : QString());
    showSignedIn(m_module && !m_module->accessToken().isEmpty());
}

void InspectorInstagramController::changeAccount()
{
    if (!m_module)
        return;
    // typedText gives an empty, non-null account when the field was cleared.
    m_module->setAccountName(InspectorLayout::typedText(m_oAccountName));
    m_module->restartDataManager();
    authorizeInstagram(ModuleInstagram::clientID(), ModuleInstagram::redirectURL());
}

std::optional<QUrl> InspectorInstagramController::authorizeURL(const QString& clientID, const QString& redirectURL,
                                                               Error* error)
{
    // The client id is checked before the endpoint so the reason names the client id setting
    // first.
    if (clientID.isEmpty()) {
        // Says which setting to fill in.
        OutsideServices::require(OutsideServices::Setting::InstagramClientID, error);
        return std::nullopt;
    }
    std::optional<QUrl> url = OutsideServices::url(OutsideServices::Setting::InstagramAuthorizeEndpoint,
                                                   QStringLiteral("/oauth/authorize/"), error);
    if (!url)
        return std::nullopt;
    // Each value is encoded on its own, so a redirect address holding "&" or "?" stays one value;
    // the encoded bytes are ASCII, hence fromLatin1.
    url->setQuery(QString::fromLatin1(HTTPClient::encodeQuery({{QStringLiteral("client_id"), clientID},
                                                               {QStringLiteral("redirect_uri"), redirectURL},
                                                               {QStringLiteral("response_type"), QStringLiteral("token")}})),
                  QUrl::StrictMode);
    return url;
}

void InspectorInstagramController::authorizeInstagram(const QString& clientID, const QString& redirectURL)
{
    Error error;
    const std::optional<QUrl> url = authorizeURL(clientID, redirectURL, &error);
    if (!url) {
        showInspectorAlert(Localized("INSPECTOR_INSTAGRAM_NO_SIGN_IN"), error.description);
        return;
    }
    WorkspaceLink* main = WorkspaceLink::shared();
    // Without a main window the sheet gets no parent and the destructor removes it instead.
    QWidget* window = main ? main->window() : nullptr;
    // The token goes to the module whose account was typed, even if another is shown by then.
    QPointer<ModuleInstagram> signingIn = m_module;
    QPointer<InspectorInstagramController> self(this);
    // A parentless earlier sheet would be left behind once m_instagramWindow points at the new
    // one; sheets with a parent are left to their window.
    if (m_instagramWindow && !m_instagramWindow->parent())
        m_instagramWindow->deleteLater();
    m_instagramWindow = AuthorizeInstagramWindow::initWithURL(
        url->toString(QUrl::FullyEncoded),
        [self, signingIn](const std::optional<QString>& token, bool success) {
            // The token is stored even when the controller is gone, since it belongs to the
            // module.
            if (success && token && signingIn) {
                signingIn->setAccessToken(*token);
                signingIn->restartDataManager();
            }
            if (!self)
                return;
            // The field locks only when the signed-in module is still the one shown; otherwise
            // another module's state would be overwritten.
            if (success && token && signingIn && signingIn == self->m_module)
                self->showSignedIn(true);
            // The sheet is hidden whether sign-in succeeded or failed.
            if (self->m_instagramWindow)
                self->m_instagramWindow->orderOut();
        },
        window);
    // initWithURL may give no sheet, in which case nothing is begun.
    if (m_instagramWindow)
        m_instagramWindow->beginSheet(window);
}

void InspectorInstagramController::logout()
{
    // The controls unlock even when no module is kept.
    showSignedIn(false);
    // The photos stay until the next fetch.
    if (m_module)
        m_module->setAccessToken(QString());
}
