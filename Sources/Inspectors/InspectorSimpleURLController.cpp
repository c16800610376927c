/*
 * Edits a ModuleNewsRSS's feed address through the shared one-field layout, on the module given
 * earlier with setModule.
 */
#include "Inspectors/InspectorSimpleURLController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleNewsRSS.h"

#include <QLineEdit>

InspectorSimpleURLController::InspectorSimpleURLController()
    : InspectorSimpleTextController(QStringLiteral("InspectorSimpleURL"), "INSPECTOR_FEED_URL", QStringLiteral("URL"))
{
    InspectorLayout::shared<InspectorSimpleURLController>() = this;
}

InspectorSimpleURLController* InspectorSimpleURLController::sharedController()
{
    return InspectorLayout::sharedController<InspectorSimpleURLController>();
}

void InspectorSimpleURLController::setItem()
{
    // A module of another kind, or none, shows empty text, and changeURL then stores nothing.
    const auto* module = dynamic_cast<ModuleNewsRSS*>(m_module.data());
    m_field->setText(module ? module->URL() : QString());
}

void InspectorSimpleURLController::changeURL()
{
    if (auto* module = dynamic_cast<ModuleNewsRSS*>(m_module.data()))
        module->setURL(InspectorLayout::typedText(m_field));
}
