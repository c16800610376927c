#include "Publish/PublishManagerController.h"

#include "App/OneProject.h"
#include "Extensions/StringExtensions.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Publish/PublishManager.h"
#include "WebServices/RestEnvelope.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace publishmanager {

PublishManager& session()
{
    return PublishManager::sharedManager();
}

} // namespace publishmanager
}

PublishManagerController::PublishManagerController(QWidget* parent)
    : PublishStage(QStringLiteral("PublishManager"), parent)
{
    m_orvalisWebAPI.setDelegate(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 30);
    layout->addWidget(stageHeading(Localized(QStringLiteral("PUBLISH_MANAGER_TITLE"))));
    layout->addStretch();
    m_oProgressSpin = new QProgressBar(this);
    m_oProgressSpin->setRange(0, 0);
    m_oProgressSpin->setTextVisible(false);
    m_oProgressSpin->setFixedWidth(200);
    m_oProgressSpin->hide();
    layout->addWidget(m_oProgressSpin, 0, Qt::AlignHCenter);
    m_oProgressStatus = new QLabel(this);
    m_oProgressStatus->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_oProgressStatus);
    m_errorMessage = errorLine();
    m_errorMessage->setAlignment(Qt::AlignCenter);
    m_errorMessage->hide();
    layout->addWidget(m_errorMessage);
    m_retryButton = new QPushButton(Localized(QStringLiteral("PUBLISH_RETRY")), this);
    m_retryButton->setAutoDefault(false);
    m_retryButton->hide();
    layout->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    connect(m_retryButton, &QPushButton::clicked, this, &PublishManagerController::retry);
}

void PublishManagerController::didProgressToStage()
{
    setFailed(false);
    setSpinning(true);
    updateAppInfos();
}

void PublishManagerController::setProgressStatus(const QString& text)
{
    if (!text.isNull())
        m_oProgressStatus->setText(text);
}

void PublishManagerController::step(std::function<void()> request)
{
    m_lastStep = request;
    m_orvalisWebAPI.setToken(publishmanager::session().token());
    request();
}

void PublishManagerController::updateAppInfos()
{
    m_orvalisWebAPI.setToken(publishmanager::session().token());
    OneProject* project = publishmanager::session().oneProject();
    const int appID = project ? project->appIDForAccount(publishmanager::session().account()) : 0;
    const std::optional<QVariantMap> record = appID ? publishmanager::session().appWithID(appID) : std::nullopt;
    // An id the account's apps lack (deleted on the server, or made under
    // another account) gets a new app, whose id replaces it.
    if (!record) {
        setProgressStatus(Localized(QStringLiteral("Creating new app")));
        return createNewApp();
    }

    setProgressStatus(Localized(QStringLiteral("Updating app")));
    publishmanager::session().setId_app(appID);
    publishmanager::session().setAppToPush(*record);
    publishmanager::session().setOptions(record->value("options").toMap());
    const int versionID = RestEnvelope::intValue(record->value("id_version"));
    const QString version = record->value("version").toString();
    QPointer<PublishManagerController> self(this);
    step([self, versionID, version] {
        self->m_orvalisWebAPI.getVersionStatus(versionID, [self, version](const QVariant& status, const std::optional<Error>& error) {
            if (!self)
                return;
            if (error)
                return self->fail(status, error);
            // A version published on the app stores is closed: the next one takes the upload.
            if (status.toString() == QLatin1String("S"))
                return self->createVersion(StringExtensions::updateVersion(version), [self] { self->setOptions(); });
            self->updateApp();
        });
    });
}

void PublishManagerController::createNewApp()
{
    QPointer<PublishManagerController> self(this);
    step([self] {
        self->m_orvalisWebAPI.createNewApp(publishmanager::session().appName(), [self](const QVariant& answer, const std::optional<Error>& error) {
            if (!self)
                return;
            if (error)
                return self->fail(answer, error);
            const int appID = RestEnvelope::intValue(answer);
            if (OneProject* project = publishmanager::session().oneProject()) {
                project->setAppID(appID, publishmanager::session().account());
                project->setServerAppID(appID);
                // Kept on disk at once: a wizard cancelled from here on must
                // not make a second app on the next run.
                publishmanager::session().saveProject();
            }
            publishmanager::session().setId_app(appID);
            self->createVersion(QStringLiteral("1.0.0"), [self] { self->updateApp(); });
        });
    });
}

void PublishManagerController::createVersion(const QString& version, std::function<void()> then)
{
    QPointer<PublishManagerController> self(this);
    step([self, version, then] {
        self->m_orvalisWebAPI.createNewVersion(publishmanager::session().id_app(), version,
                                               [self, then](const QVariant& answer, const std::optional<Error>& error) {
            if (!self)
                return;
            if (error)
                return self->fail(answer, error);
            publishmanager::session().setId_version(RestEnvelope::intValue(answer));
            then();
        });
    });
}

void PublishManagerController::setOptions()
{
    QPointer<PublishManagerController> self(this);
    step([self] {
        self->m_orvalisWebAPI.setOptions(publishmanager::session().options(), publishmanager::session().id_app(), publishmanager::session().id_version(),
                                         [self](const QVariant& answer, const std::optional<Error>& error) {
            if (!self)
                return;
            if (error)
                return self->fail(answer, error);
            MainThread::post([self] {
                if (self)
                    self->updateApp();
            });
        });
    });
}

void PublishManagerController::updateApp()
{
    QPointer<PublishManagerController> self(this);
    step([self] {
        const QVariantMap app{{QStringLiteral("id_app"), QString::number(publishmanager::session().id_app())},
                              {QStringLiteral("name"), publishmanager::session().appName()}};
        self->m_orvalisWebAPI.updateApp(app, [self](const std::optional<Error>& error) {
            if (!self)
                return;
            if (error)
                return self->fail(QVariant(), error);
            self->step([self] {
                self->m_orvalisWebAPI.viewApp(publishmanager::session().id_app(), [self](const QVariant& record, const std::optional<Error>& error) {
                    if (!self)
                        return;
                    if (error)
                        return self->fail(record.toMap().value(QStringLiteral("message")), error);
                    publishmanager::session().setAppToPush(record.toMap());
                    publishmanager::session().setId_version(RestEnvelope::intValue(record.toMap().value(QStringLiteral("id_version"))));
                    self->proceedToNextStage();
                });
            });
        });
    });
}

void PublishManagerController::fail(const QVariant& answer, const std::optional<Error>& error)
{
    setSpinning(false);
    m_errorMessage->setText(failureText(answer, error));
    m_errorMessage->show();
    setFailed(true);
}

void PublishManagerController::retry()
{
    if (!m_lastStep)
        return;
    setFailed(false);
    setSpinning(true);
    step(m_lastStep);
}

void PublishManagerController::setFailed(bool failed)
{
    if (!failed)
        m_errorMessage->hide();
    m_retryButton->setVisible(failed);
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT canGoBackChanged();
}

void PublishManagerController::setSpinning(bool spinning)
{
    m_oProgressSpin->setVisible(spinning);
}

void PublishManagerController::proceedToNextStage()
{
    setSpinning(false);
    if (isCurrentStage())
        setupWindow()->progressToNextStage();
}

void PublishManagerController::revertToPreviousPage()
{
    setSpinning(false);
    if (isCurrentStage())
        setupWindow()->revertToPreviousStage();
}
