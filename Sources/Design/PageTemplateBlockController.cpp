#include "Design/PageTemplateBlockController.h"

#include "App/OneModule.h"
#include "Design/AppDesignController.h"

PageTemplateBlockController::PageTemplateBlockController()
    : PageTemplatePictureSection(QStringLiteral("PageTemplateBlockSelector"))
{
    recorded<PageTemplateBlockController>() = this;
}

PageTemplateBlockController* PageTemplateBlockController::sharedController()
{
    return sharedSection<PageTemplateBlockController>();
}

void PageTemplateBlockController::setPageTemplate(OneModule* module, const PageTemplateList& pageTemplates)
{
    // The picker highlights nothing for a type past the thumbnails offered.
    show(module, pageTemplates, module ? module->templateType() : -1);
}

void PageTemplateBlockController::templateSelector(CustomPageTemplateSelector* selector, qint64 index)
{
    OneModule* edited = module();
    if (!isOwnPick(selector, index) || !edited)
        return;
    highlight(index);
    edited->setTemplateType(qint32(index));
    edited->restartDataManager();
    if (AppDesignController* workspace = AppDesignController::shareController())
        workspace->refreshDisplayNewFeature();
}
