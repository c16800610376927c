#include "Publish/PublishDoneController.h"

PublishDoneController::PublishDoneController(QWidget* parent)
    : PublishStage(QStringLiteral("PublishDone"), parent)
{
    showLastStageText(QStringLiteral("PUBLISH_DONE_TEXT"));
}
