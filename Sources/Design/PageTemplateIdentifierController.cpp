#include "Design/PageTemplateIdentifierController.h"

#include "App/OneModule.h"
#include "Design/AppDesignController.h"

PageTemplateIdentifierController::PageTemplateIdentifierController()
    : PageTemplatePictureSection(QStringLiteral("PageTemplateIdentifier"))
{
    recorded<PageTemplateIdentifierController>() = this;
}

PageTemplateIdentifierController* PageTemplateIdentifierController::sharedController()
{
    return sharedSection<PageTemplateIdentifierController>();
}

void PageTemplateIdentifierController::setPageTemplate(OneModule* module, const PageTemplateList& pageTemplates)
{
    show(module, pageTemplates,
         module ? lastIndexOfPageIdentifier(pageTemplates, module->mainPageIdentifier()) : -1);
}

void PageTemplateIdentifierController::templateSelector(CustomPageTemplateSelector* selector, qint64 index)
{
    const std::optional<QString> identifier = pickedIdentifier(selector, index);
    OneModule* edited = module();
    if (!identifier || !edited)
        return;
    edited->setPageTemplate(*identifier);
    edited->restartDataManager();
    // Shows the module's first page in its new layout and rebuilds the column,
    // this section included, so the highlight follows the choice.
    if (AppDesignController* workspace = AppDesignController::shareController())
        workspace->refreshDisplayNewFeature();
}
