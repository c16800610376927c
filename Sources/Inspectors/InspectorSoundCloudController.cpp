/*
 * Edits a ModuleSoundCloud's account through the shared one-field layout: setItem keeps the module
 * and fills the field, and the field's action stores the text and starts the module's data
 * manager.
 */
#include "Inspectors/InspectorSoundCloudController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleSoundCloud.h"

#include <QLineEdit>

InspectorSoundCloudController::InspectorSoundCloudController()
    : InspectorSimpleTextController(QStringLiteral("InspectorSoundCloud"), "INSPECTOR_ACCOUNT_NAME",
                                    QStringLiteral("AccountName"))
{
    InspectorLayout::shared<InspectorSoundCloudController>() = this;
}

InspectorSoundCloudController* InspectorSoundCloudController::sharedController()
{
    return InspectorLayout::sharedController<InspectorSoundCloudController>();
}

void InspectorSoundCloudController::setItem(OneModule* module)
{
    // The module is kept even when it is of another kind; the field then shows empty text and
    // changeAccountName returns at once.
    setModule(module);
    const auto* soundCloud = dynamic_cast<ModuleSoundCloud*>(module);
    m_field->setText(soundCloud ? soundCloud->accountName() : QString());
}

void InspectorSoundCloudController::changeAccountName()
{
    auto* soundCloud = dynamic_cast<ModuleSoundCloud*>(m_module.data());
    if (!soundCloud)
        return;
    soundCloud->setAccountName(InspectorLayout::typedText(m_field));
    soundCloud->startDataManager();
}
