#pragma once

#include "Design/PageTemplatePictureSection.h"

// The main page layout of a module, picked from pictures. A pick becomes the
// module's main page; its content is fetched again and the workspace shows
// the module's first page anew, which rebuilds this section with the choice.
class PageTemplateIdentifierController : public PageTemplatePictureSection {
public:
    PageTemplateIdentifierController();

    // The instance made last that is still alive; made when there is none.
    static PageTemplateIdentifierController* sharedController();

    // Highlights the last thumbnail standing for the module's main page, none without one.
    void setPageTemplate(OneModule* module, const PageTemplateList& pageTemplates);

    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override;
};
