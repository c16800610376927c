#include "Inspectors/InspectorSimpleAccountController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/VideoModule.h"

#include <QLineEdit>

namespace {

// The kinds that have an account of their own.
VideoModule* videoModule(OneModule* module)
{
    return dynamic_cast<VideoModule*>(module);
}

}

InspectorSimpleAccountController::InspectorSimpleAccountController()
    : InspectorSimpleTextController(QStringLiteral("InspectorSimpleAccount"), "INSPECTOR_ACCOUNT_NAME",
                                    QStringLiteral("AccountName"))
{
    InspectorLayout::shared<InspectorSimpleAccountController>() = this;
}

InspectorSimpleAccountController* InspectorSimpleAccountController::sharedController()
{
    return InspectorLayout::sharedController<InspectorSimpleAccountController>();
}

void InspectorSimpleAccountController::setItem()
{
    const VideoModule* module = videoModule(m_module);
    m_field->setText(module ? module->accountName() : QString());
}

void InspectorSimpleAccountController::changeAccountName()
{
    if (VideoModule* module = videoModule(m_module))
        module->setAccountName(InspectorLayout::typedText(m_field));
}
