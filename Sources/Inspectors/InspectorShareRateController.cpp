#include "Inspectors/InspectorShareRateController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleShareRate.h"

#include <QLineEdit>

InspectorShareRateController::InspectorShareRateController()
    : InspectorSimpleTextController(QStringLiteral("InspectorShareRate"), "INSPECTOR_COPYRIGHT",
                                    QStringLiteral("Copyright"))
{
    InspectorLayout::shared<InspectorShareRateController>() = this;
}

InspectorShareRateController* InspectorShareRateController::sharedController()
{
    return InspectorLayout::sharedController<InspectorShareRateController>();
}

void InspectorShareRateController::setItem(OneModule* module)
{
    // The module is kept even when it is of another kind; the field is then emptied and
    // changeCopyright returns at once.
    setModule(module);
    const auto* shareRate = dynamic_cast<ModuleShareRate*>(module);
    m_field->setText(shareRate ? shareRate->copyright() : QString());
}

void InspectorShareRateController::changeCopyright()
{
    auto* shareRate = dynamic_cast<ModuleShareRate*>(m_module.data());
    if (!shareRate)
        return;
    shareRate->setCopyright(InspectorLayout::typedText(m_field));
    shareRate->refresh();
}
