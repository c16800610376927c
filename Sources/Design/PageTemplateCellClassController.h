#pragma once

#include "Design/PageTemplatePictureSection.h"

// The cell style of a module's list rows, picked from pictures. A pick moves
// the highlight at once and only redraws the module: the rows change their
// look, not their content, so nothing is fetched and the column stays.
class PageTemplateCellClassController : public PageTemplatePictureSection {
public:
    PageTemplateCellClassController();

    // The instance made last that is still alive; made when there is none.
    static PageTemplateCellClassController* sharedController();

    // Highlights the last thumbnail standing for the module's cell style, none without one.
    void setPageTemplate(OneModule* module, const PageTemplateList& cellClasses);

    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override;
};
