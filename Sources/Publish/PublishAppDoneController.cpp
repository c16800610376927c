#include "Publish/PublishAppDoneController.h"

PublishAppDoneController::PublishAppDoneController(QWidget* parent)
    : PublishStage(QStringLiteral("PublishAppDone"), parent)
{
    showLastStageText(QStringLiteral("PUBLISH_APP_DONE_TEXT"));
}
