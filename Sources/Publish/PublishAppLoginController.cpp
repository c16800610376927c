#include "Publish/PublishAppLoginController.h"

#include "Platform/Localized.h"
#include "Platform/ProgressOverlay.h"

#include <QProgressBar>

PublishAppLoginController::PublishAppLoginController(QWidget* parent)
    : PublishLoginController(QStringLiteral("PublishAppLogin"), parent)
{
}

void PublishAppLoginController::startWaiting()
{
    stopWaiting();
    m_overlay = ProgressOverlay::showOverlay(this, Localized(QStringLiteral("Login")));
}

void PublishAppLoginController::stopWaiting()
{
    if (m_overlay)
        m_overlay->dismiss();
    m_overlay = nullptr;
}
