#pragma once

#include "Publish/PublishStage.h"
#include "WebServices/OrvalisWebAPI.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The test flow's second stage: makes sure the signed-in account has the app
// and a version to upload into. It creates the app and its first version, or
// starts the next version when the current one is published, renames the app
// after the project and leaves the app's record and ids in the session, then
// moves the wizard on by itself. One request at a time, each started from
// the answer of the one before.
//
// A failed request stops the chain there with its reason shown; Retry sends
// that request again, Back returns to the sign-in.
class PublishManagerController : public PublishStage, public OrvalisWebAPIDelegate {
    Q_OBJECT
public:
    explicit PublishManagerController(QWidget* parent = nullptr);

    std::optional<bool> canContinue() const override { return false; }
    std::optional<bool> canGoBack() const override { return m_failed; }
    void didProgressToStage() override;

    void updateAppInfos();
    void createNewApp();
    void setOptions();
    void updateApp();
    void setProgressStatus(const QString& text);
    void proceedToNextStage();
    void revertToPreviousPage();
    // Sends the failed request again.
    void retry();

    QLabel* oProgressStatus() const { return m_oProgressStatus; }
    QProgressBar* oProgressSpin() const { return m_oProgressSpin; }
    QLabel* errorMessage() const { return m_errorMessage; }
    QPushButton* retryButton() const { return m_retryButton; }

private:
    // Runs a step now and keeps it for Retry.
    void step(std::function<void()> request);
    void createVersion(const QString& version, std::function<void()> then);
    void fail(const QVariant& answer, const std::optional<Error>& error);
    void setFailed(bool failed);
    void setSpinning(bool spinning);

    OrvalisWebAPI m_orvalisWebAPI;
    QLabel* m_oProgressStatus = nullptr;
    QProgressBar* m_oProgressSpin = nullptr;
    QLabel* m_errorMessage = nullptr;
    QPushButton* m_retryButton = nullptr;
    std::function<void()> m_lastStep;
    bool m_failed = false;
};
