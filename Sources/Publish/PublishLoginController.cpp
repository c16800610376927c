#include "Publish/PublishLoginController.h"

#include "Extensions/AttributedStringExtensions.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/Localized.h"
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"
#include "Publish/PublishManager.h"
#include "WebServices/ServiceEndpoints.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace publishlogin {

const QString LoginKey = QStringLiteral("SubmitLogin");
const QString PasswordKey = QStringLiteral("SubmitPassword");

} // namespace publishlogin
}

PublishLoginController::PublishLoginController(QWidget* parent)
    : PublishLoginController(QStringLiteral("PublishLogin"), parent)
{
}

PublishLoginController::PublishLoginController(const QString& resourceName, QWidget* parent)
    : PublishStage(resourceName, parent)
{
    m_orvalisWebAPI.setDelegate(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 30);
    layout->addWidget(stageHeading(Localized(QStringLiteral("PUBLISH_LOGIN_TITLE"))));
    auto* intro = new QLabel(Localized(QStringLiteral("PUBLISH_LOGIN_INTRO")), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(20);

    auto* form = new QFormLayout;
    m_oConnectLogin = new QLineEdit(this);
    m_oConnectPassword = new QLineEdit(this);
    m_oConnectPassword->setEchoMode(QLineEdit::Password);
    form->addRow(Localized(QStringLiteral("PUBLISH_LOGIN_ACCOUNT")), m_oConnectLogin);
    form->addRow(Localized(QStringLiteral("PUBLISH_LOGIN_PASSWORD")), m_oConnectPassword);
    layout->addLayout(form);
    m_keychainNote = makeKeychainNote(this);
    layout->addWidget(m_keychainNote);

    auto* row = new QHBoxLayout;
    m_oConnectProgress = new QProgressBar(this);
    m_oConnectProgress->setRange(0, 0);
    m_oConnectProgress->setTextVisible(false);
    m_oConnectProgress->setFixedWidth(120);
    m_oConnectProgress->hide();
    m_connectButton = new QPushButton(Localized(QStringLiteral("PUBLISH_LOGIN_CONNECT")), this);
    m_connectButton->setAutoDefault(false);
    row->addStretch();
    row->addWidget(m_oConnectProgress);
    row->addWidget(m_connectButton);
    layout->addLayout(row);

    m_oConnectErrorMessage = errorLine();
    layout->addWidget(m_oConnectErrorMessage);
    layout->addStretch();
    m_oGetAccount = new QLabel(this);
    layout->addWidget(m_oGetAccount, 0, Qt::AlignLeft);

    QObject::connect(m_connectButton, &QPushButton::clicked, this, &PublishLoginController::connectToServer);
    awakeFromNib();
}

void PublishLoginController::awakeFromNib()
{
    m_oConnectLogin->setText(UserDefaults::standardUserDefaults().stringForKey(publishlogin::LoginKey));
    m_oConnectPassword->clear();
    m_oConnectErrorMessage->clear();
    setHyperlinkWithTextField(m_oGetAccount);

    // The keychain answers later; a password typed meanwhile wins.
    QPointer<PublishLoginController> self(this);
    SecretStore::shared().readSecret(publishlogin::PasswordKey, [self](const std::optional<QString>& password) {
        if (!self)
            return;
        // Without a keychain the password cannot be kept: say so, not just ask again.
        self->m_keychainNote->setVisible(!SecretStore::shared().isReachable());
        if (password && self->m_oConnectPassword->text().isEmpty())
            self->m_oConnectPassword->setText(*password);
    });
}

void PublishLoginController::setHyperlinkWithTextField(QLabel* field)
{
    const QUrl signUp = ServiceEndpoints::url(ServiceEndpoints::Server::WebSite, QStringLiteral("signup"));
    field->setTextFormat(Qt::RichText);
    field->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(field, &QLabel::linkActivated, field,
                     [](const QString& link) { ExternalBrowser::open(QUrl(link, QUrl::StrictMode)); });
    field->setText(AttributedStringExtensions::hyperlinkFromString(Localized(QStringLiteral("Create account")), signUp)
                       .toHtml());
}

void PublishLoginController::connectToServer()
{
    const QString account = m_oConnectLogin->text();
    const QString password = m_oConnectPassword->text();
    startWaiting();
    m_connectButton->setEnabled(false);
    UserDefaults::standardUserDefaults().setObject(account, publishlogin::LoginKey);
    PublishManager::sharedManager().setAccount(account);

    QPointer<PublishLoginController> self(this);
    m_orvalisWebAPI.login(account, password, [self, password](const QVariant& token, const std::optional<Error>& error) {
        if (!self)
            return;
        // A refusal carries the server's reason; a failed request only its error.
        if (error)
            return self->showError(failureText(token, error));
        PublishManager::sharedManager().setToken(token.toString());
        SecretStore::shared().writeSecret(publishlogin::PasswordKey, password, [self](bool kept) {
            if (self)
                self->m_keychainNote->setVisible(!kept);
        });
        self->downloadApps();
    });
}

void PublishLoginController::downloadApps()
{
    m_orvalisWebAPI.setToken(PublishManager::sharedManager().token());
    QPointer<PublishLoginController> self(this);
    m_orvalisWebAPI.downloadApps([self](const std::optional<QVariantList>& apps, const std::optional<Error>& error) {
        if (!self)
            return;
        if (error || !apps)
            return self->showError(failureText(apps && !apps->isEmpty() ? apps->first() : QVariant(), error));
        PublishManager::sharedManager().setAppsOnServer(*apps);
        self->proceedToNextStage();
    });
}

void PublishLoginController::showError(const QString& message)
{
    stopWaiting();
    m_connectButton->setEnabled(true);
    m_oConnectErrorMessage->setText(message);
}

void PublishLoginController::proceedToNextStage()
{
    stopWaiting();
    m_connectButton->setEnabled(true);
    if (isCurrentStage())
        setupWindow()->progressToNextStage();
}

void PublishLoginController::startWaiting()
{
    m_oConnectProgress->show();
}

void PublishLoginController::stopWaiting()
{
    m_oConnectProgress->hide();
}

QLabel* PublishLoginController::makeKeychainNote(QWidget* parent)
{
    auto* note = new QLabel(Localized(QStringLiteral("PUBLISH_LOGIN_NO_KEYCHAIN")), parent);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #777777;"));
    note->hide();
    return note;
}
