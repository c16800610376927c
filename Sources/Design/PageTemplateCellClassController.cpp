#include "Design/PageTemplateCellClassController.h"

#include "App/OneModule.h"

PageTemplateCellClassController::PageTemplateCellClassController()
    : PageTemplatePictureSection(QStringLiteral("PageTemplateCellClassSelector"))
{
    recorded<PageTemplateCellClassController>() = this;
}

PageTemplateCellClassController* PageTemplateCellClassController::sharedController()
{
    return sharedSection<PageTemplateCellClassController>();
}

void PageTemplateCellClassController::setPageTemplate(OneModule* module, const PageTemplateList& cellClasses)
{
    show(module, cellClasses, module ? lastIndexOfPageIdentifier(cellClasses, module->cellClass()) : -1);
}

void PageTemplateCellClassController::templateSelector(CustomPageTemplateSelector* selector, qint64 index)
{
    const std::optional<QString> cellClass = pickedIdentifier(selector, index);
    OneModule* edited = module();
    if (!cellClass || !edited)
        return;
    highlight(index);
    edited->setCellClass(*cellClass);
    edited->refresh();
}
