#pragma once

#include "Publish/PublishStage.h"
#include "WebServices/OrvalisWebAPI.h"

class ImageView;
class QLabel;
class QPushButton;

// The app-store flow's second stage: shows the state of the app's current
// version on the maker's server as a message and a picture. Continue opens
// only when the server waits for an upload ("T"). A submitted version ("A")
// can be withdrawn and a published one ("S") followed by a new version; both
// move the wizard on by themselves once the server has answered.
class PublishAppStatusController : public PublishStage, public OrvalisWebAPIDelegate {
    Q_OBJECT
public:
    explicit PublishAppStatusController(QWidget* parent = nullptr);

    std::optional<bool> canContinue() const override { return m_allowsNext; }
    void willProgressToStage() override;
    void willProgressToNextStage() override {}

    void getVersionStatusReceived(const QString& status);
    void canculUpdateButton();
    void createUpdateButton();
    void proceedToNextStage();
    void invalidateUploadSucceeded() override;
    void invalidateUploadFailed(const QString& reason) override;

    int appID() const { return m_appID; }
    QLabel* oStatusMessage() const { return m_oStatusMessage; }
    QWidget* oUnknownStatusView() const { return m_oUnknownStatusView; }
    QLabel* oUnknownStatusLabel() const { return m_oUnknownStatusLabel; }
    ImageView* oUnknownStatusImage() const { return m_oUnknownStatusImage; }
    QLabel* oErrorMessage() const { return m_oErrorMessage; }
    QPushButton* oCancelUploadButton() const { return m_oCancelUploadButton; }
    QPushButton* oCreateNewVersionButton() const { return m_oCreateNewVersionButton; }
    QPushButton* retryButton() const { return m_retryButton; }

private:
    void checkStatus();
    void showError(const QString& text);
    void recalculate();

    OrvalisWebAPI m_orvalisWebAPI;
    int m_appID = 0;
    bool m_allowsNext = false;
    QLabel* m_oStatusMessage = nullptr;
    QWidget* m_oStatusCustomView = nullptr;
    QWidget* m_oUnknownStatusView = nullptr;
    QLabel* m_oUnknownStatusLabel = nullptr;
    ImageView* m_oUnknownStatusImage = nullptr;
    QLabel* m_oErrorMessage = nullptr;
    QPushButton* m_oCancelUploadButton = nullptr;
    QPushButton* m_oCreateNewVersionButton = nullptr;
    QPushButton* m_retryButton = nullptr;
};
