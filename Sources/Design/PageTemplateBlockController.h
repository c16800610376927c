#pragma once

#include "Design/PageTemplatePictureSection.h"

// The block layout of a module, picked from pictures: the module keeps the
// position of the picked thumbnail as its template type, its content is
// fetched again and the workspace shows the module's first page anew.
class PageTemplateBlockController : public PageTemplatePictureSection {
public:
    PageTemplateBlockController();

    // The instance made last that is still alive; made when there is none.
    static PageTemplateBlockController* sharedController();

    // Highlights the thumbnail at the module's template type.
    void setPageTemplate(OneModule* module, const PageTemplateList& pageTemplates);

    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override;
};
