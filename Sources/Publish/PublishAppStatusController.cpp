#include "Publish/PublishAppStatusController.h"

#include "App/OneProject.h"
#include "Extensions/StringExtensions.h"
#include "Platform/ImageView.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/ResourceLocator.h"
#include "Publish/PublishManager.h"
#include "WebServices/RestEnvelope.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace publishappstatus {

PublishManager& session()
{
    return PublishManager::sharedManager();
}

struct StatusFace {
    const char* message; // string table key
    const char* picture;
};

// The server's one-letter states; any other text means the app was never tested.
StatusFace faceFor(const QString& status)
{
    static const QHash<QString, StatusFace> faces = {
        {"T", {"APP_STATUS_T", "PublishReady.png"}},
        {"A", {"APP_STATUS_A", "PublishCompile.png"}},
        {"F", {"APP_STATUS_F", "PublishCompile.png"}},
        {"O", {"APP_STATUS_O", "PublishCompile.png"}},
        {"C", {"APP_STATUS_C", "PublishCompileOK.png"}},
        {"E", {"APP_STATUS_E", "PublishCompileFailed.png"}},
        {"U", {"APP_STATUS_U", "PublishAppStoreWaitingForReview.png"}},
        {"R", {"APP_STATUS_R", "PublishappStoreInReview.png"}},
        {"J", {"APP_STATUS_J", "PublishAppStoreRejected.png"}},
        {"S", {"APP_STATUS_S", "PublishAppStorePublished.png"}},
    };
    return faces.value(status, {"APP_STATUS_NEVER_TESTED", "PublishNotReady.png"});
}

QPushButton* actionButton(const QString& key, QWidget* parent)
{
    auto* button = new QPushButton(Localized(key), parent);
    button->setAutoDefault(false);
    button->hide();
    return button;
}

} // namespace publishappstatus
}

PublishAppStatusController::PublishAppStatusController(QWidget* parent)
    : PublishStage(QStringLiteral("PublishAppStatus"), parent)
{
    m_orvalisWebAPI.setDelegate(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 30);
    auto* heading = new QHBoxLayout;
    heading->addWidget(stageHeading(Localized(QStringLiteral("PUBLISH_STATUS_TITLE"))));
    heading->addStretch();
    m_oStatusMessage = new QLabel(this);
    m_oStatusMessage->setStyleSheet(QStringLiteral("color: gray;"));
    heading->addWidget(m_oStatusMessage);
    layout->addLayout(heading);

    m_oStatusCustomView = new QWidget(this);
    auto* custom = new QVBoxLayout(m_oStatusCustomView);
    custom->setContentsMargins(0, 0, 0, 0);
    m_oUnknownStatusView = new QWidget(m_oStatusCustomView);
    auto* statusLayout = new QVBoxLayout(m_oUnknownStatusView);
    m_oUnknownStatusImage = new ImageView(QRectF(0, 0, 128, 128), m_oUnknownStatusView);
    m_oUnknownStatusImage->setFixedSize(128, 128);
    statusLayout->addWidget(m_oUnknownStatusImage, 0, Qt::AlignHCenter);
    m_oUnknownStatusLabel = new QLabel(m_oUnknownStatusView);
    m_oUnknownStatusLabel->setWordWrap(true);
    m_oUnknownStatusLabel->setAlignment(Qt::AlignCenter);
    statusLayout->addWidget(m_oUnknownStatusLabel);
    m_oUnknownStatusView->hide();
    custom->addWidget(m_oUnknownStatusView);
    layout->addSpacing(20);
    layout->addWidget(m_oStatusCustomView);

    m_oErrorMessage = errorLine();
    m_oErrorMessage->setAlignment(Qt::AlignCenter);
    m_oErrorMessage->hide();
    layout->addWidget(m_oErrorMessage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_oCancelUploadButton = publishappstatus::actionButton(QStringLiteral("PUBLISH_STATUS_WITHDRAW"), this);
    m_oCreateNewVersionButton = publishappstatus::actionButton(QStringLiteral("PUBLISH_STATUS_NEW_VERSION"), this);
    m_retryButton = publishappstatus::actionButton(QStringLiteral("PUBLISH_RETRY"), this);
    buttons->addWidget(m_oCancelUploadButton);
    buttons->addWidget(m_oCreateNewVersionButton);
    buttons->addWidget(m_retryButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_oCancelUploadButton, &QPushButton::clicked, this, &PublishAppStatusController::canculUpdateButton);
    connect(m_oCreateNewVersionButton, &QPushButton::clicked, this, &PublishAppStatusController::createUpdateButton);
    connect(m_retryButton, &QPushButton::clicked, this, &PublishAppStatusController::checkStatus);
}

void PublishAppStatusController::willProgressToStage()
{
    checkStatus();
}

void PublishAppStatusController::checkStatus()
{
    m_oCreateNewVersionButton->hide();
    m_oCancelUploadButton->hide();
    m_oErrorMessage->hide();
    m_retryButton->hide();
    m_allowsNext = false;
    m_orvalisWebAPI.setToken(publishappstatus::session().token());

    OneProject* project = publishappstatus::session().oneProject();
    const int appID = project ? project->appIDForAccount(publishappstatus::session().account()) : 0;
    const std::optional<QVariantMap> record = appID ? publishappstatus::session().appWithID(appID) : std::nullopt;
    // Without an app of this account on the server, there is nothing to ask:
    // the app has never been through a test.
    if (!record)
        return getVersionStatusReceived(QString());

    m_appID = appID;
    QPointer<PublishAppStatusController> self(this);
    // The record is read from the server first; the ids come from the
    // account's list, which is what the upload goes by.
    m_orvalisWebAPI.viewApp(appID, [self, appID, record](const QVariant&, const std::optional<Error>&) {
        if (!self)
            return;
        publishappstatus::session().setId_app(appID);
        publishappstatus::session().setId_version(RestEnvelope::intValue(record->value("id_version")));
        publishappstatus::session().setAppToPush(*record);
        publishappstatus::session().setOptions(record->value("options").toMap());
        self->m_orvalisWebAPI.getVersionStatus(publishappstatus::session().id_version(), [self](const QVariant& status, const std::optional<Error>& error) {
            if (!self)
                return;
            if (error) {
                self->showError(failureText(status, error));
                self->m_retryButton->show();
                return;
            }
            self->getVersionStatusReceived(status.toString());
        });
    });
}

void PublishAppStatusController::getVersionStatusReceived(const QString& status)
{
    m_oStatusMessage->setText(status);
    m_oUnknownStatusView->show();
    m_allowsNext = status == QLatin1String("T");
    const publishappstatus::StatusFace face = publishappstatus::faceFor(status);
    m_oUnknownStatusLabel->setText(Localized(QString::fromLatin1(face.message)));
    m_oUnknownStatusImage->setImage(Image::fromFile(ResourceLocator::shared().imagePath(QString::fromLatin1(face.picture))));
    m_oCancelUploadButton->setVisible(status == QLatin1String("A"));
    m_oCreateNewVersionButton->setVisible(status == QLatin1String("S"));
    recalculate();
}

void PublishAppStatusController::canculUpdateButton()
{
    m_oErrorMessage->hide();
    m_oCancelUploadButton->setEnabled(false);
    m_orvalisWebAPI.setToken(publishappstatus::session().token());
    m_orvalisWebAPI.invalidateUpload(publishappstatus::session().id_version());
}

void PublishAppStatusController::invalidateUploadSucceeded()
{
    m_oCancelUploadButton->setEnabled(true);
    proceedToNextStage();
}

void PublishAppStatusController::invalidateUploadFailed(const QString& reason)
{
    m_oCancelUploadButton->setEnabled(true);
    showError(reason);
}

void PublishAppStatusController::createUpdateButton()
{
    m_oErrorMessage->hide();
    m_oCreateNewVersionButton->setEnabled(false);
    m_orvalisWebAPI.setToken(publishappstatus::session().token());
    const QString version = StringExtensions::updateVersion(publishappstatus::session().appToPush().value("version").toString());
    QPointer<PublishAppStatusController> self(this);
    m_orvalisWebAPI.createNewVersion(publishappstatus::session().id_app(), version, [self](const QVariant& answer, const std::optional<Error>& error) {
        if (!self)
            return;
        self->m_oCreateNewVersionButton->setEnabled(true);
        if (error)
            return self->showError(failureText(answer, error));
        publishappstatus::session().setId_version(RestEnvelope::intValue(answer));
        // The options travel with the new version; their failure does not hold the upload.
        self->m_orvalisWebAPI.setOptions(publishappstatus::session().options(), publishappstatus::session().id_app(), publishappstatus::session().id_version(),
                                         [self](const QVariant&, const std::optional<Error>&) {
            MainThread::post([self] {
                if (self)
                    self->proceedToNextStage();
            });
        });
    });
}

void PublishAppStatusController::proceedToNextStage()
{
    if (isCurrentStage())
        setupWindow()->progressToNextStage();
}

void PublishAppStatusController::showError(const QString& text)
{
    m_oErrorMessage->setText(text);
    m_oErrorMessage->show();
    recalculate();
}

void PublishAppStatusController::recalculate()
{
    if (setupWindow()) {
        setupWindow()->recalculateButtonEnabledStates();
        setupWindow()->resetButtonTitles();
    }
}
