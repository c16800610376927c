#pragma once

#include "App/OneModule.h"
#include "Design/CustomPageTemplateSelectorDelegate.h"
#include "Design/PageTemplateView.h"

#include <QObject>
#include <QPointer>
#include <memory>

class CustomPageTemplateSelector;
class InspectorPageSwitch;
class ModuleCatalog;
class QAbstractButton;
class View;

// The layouts of a catalog's pages: 0 the categories, 1 the records, 2 a
// record. On pages 0 and 1 one row of pictures chooses the page layout and a
// second the cell style of that layout; page 2 shows the record-page
// pictures, which choose nothing. The cell-style row means grid, list or
// slide show by the position the layout row highlights (0, 1, 2 or more),
// so the layouts come in that order. Every choice restarts the module and
// has the workspace redraw the page, which loads the inspector again.
class InspectorCatalogLayoutController : public QObject, public CustomPageTemplateSelectorDelegate {
public:
    InspectorCatalogLayoutController();
    ~InspectorCatalogLayoutController() override;

    // The instance made last that is still alive; made when there is none.
    static InspectorCatalogLayoutController* sharedController();

    QWidget* view() const;
    QAbstractButton* segmentButton(int index) const;
    QWidget* categoriesView() const;
    QWidget* detailView() const;
    QWidget* currentContentView() const;
    CustomPageTemplateSelector* categoriesLayout() const { return m_oCategoriesLayout; }
    CustomPageTemplateSelector* categoriesContent() const { return m_oCategoriesContent; }
    CustomPageTemplateSelector* detailLayout() const { return m_oDetailLayout; }
    qint32 indexPage() const { return m_indexPage; }

    // A module of another kind is shown as no module: nothing to edit.
    ModuleCatalog* module() const;
    void setModule(OneModule* module) { m_module = module; }
    void setCatalog(OneModule* module, const PageTemplateList& pageTemplates, const PageTemplateList& gridStyle,
                    const PageTemplateList& cellStyle, const PageTemplateList& slideStyle, qint32 indexPage);
    void setCategoriesView();
    void setDetailView();
    // The last picture standing for the identifier, the first when none does.
    static qint64 indexOfPageIdentifier(const QString& identifier, const PageTemplateList& templates);

    void changePage();
    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override;

private:
    // Stores the cell style at the index of the row shown; false when it names none.
    bool storeCellStyle(ModuleCatalog& catalog, qint64 index);

    QPointer<View> m_oView;
    // The page segments and the content view below them.
    std::unique_ptr<InspectorPageSwitch> m_pages;
    QPointer<View> m_oCategoriesView;
    QPointer<View> m_oDetailView;
    CustomPageTemplateSelector* m_oCategoriesLayout = nullptr;
    CustomPageTemplateSelector* m_oCategoriesContent = nullptr;
    CustomPageTemplateSelector* m_oDetailLayout = nullptr;

    QPointer<OneModule> m_module;
    PageTemplateList m_pageTemplates;
    PageTemplateList m_gridStyleTemplates;
    PageTemplateList m_cellStyleTemplates;
    PageTemplateList m_slideStyleTemplates;
    qint32 m_indexPage = 0;
};
