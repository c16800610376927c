/*
 * Ties a preview screen to its module, holding the module weakly, and makes the screen's main page
 * from a template identifier.
 */
#include "Modules/ModuleScreen.h"

#include "App/OneModule.h"

void ModuleScreen::initWithPage(OneModule* module, const QString& pageIdentifier)
{
    m_module = module;
    if (module)
        setModuleUUID(module->UUID());
    setPageMain(createView(pageIdentifier));
}

QString ModuleScreen::cachePath() const
{
    // Empty once the module is destroyed, since the QPointer then reads null.
    return m_module ? m_module->cachePath() : QString();
}
