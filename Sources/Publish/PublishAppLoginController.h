#pragma once

#include "Platform/ProgressOverlay.h"
#include "Publish/PublishLoginController.h"

#include <QPointer>

// The sign-in stage of the app-store flow: the test flow's, with the
// progress overlay ("Login") over the stage in place of the spinner.
class PublishAppLoginController : public PublishLoginController {
    Q_OBJECT
public:
    explicit PublishAppLoginController(QWidget* parent = nullptr);

    ProgressOverlay* progressOverlay() const { return m_overlay; }

protected:
    void startWaiting() override;
    void stopWaiting() override;

private:
    QPointer<ProgressOverlay> m_overlay;
};
