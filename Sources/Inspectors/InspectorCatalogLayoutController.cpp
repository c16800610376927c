/*
 * Builds the catalog layout inspector: a page switch with three segments over two content views.
 * The categories view holds the layout row and the cell-style row, and the detail view holds the
 * record-page row. setCatalog has to run before any choice counts: it stores the module and the
 * four template lists, shows the view for the page index, and fills each picker with its list and
 * the index that matches the module's stored identifiers. templateSelector maps a picked index
 * back through those stored lists into the module's setters, restarts the module and has the
 * design controller redraw. changePage only passes the checked segment on to the design
 * controller.
 */
#include "Inspectors/InspectorCatalogLayoutController.h"

#include "Design/AppDesignController.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/InspectorPageSwitch.h"
#include "Platform/Localized.h"
#include "Platform/View.h"
#include "StoreModules/ModuleCatalog.h"

namespace {

// The layout "InspectorCatalogLayout": the three page segments on top, then
// the layout and cell-style rows of pages 0 and 1, or the record-page row.
constexpr int kPickerHeight = 178;

// The caption is 20 high at y and the picker starts 22 below it, so a row spans 22 + 178 = 200;
// callers place the next row 204 further down.
CustomPageTemplateSelector* pickerRow(View* body, int y, const char* caption, const QString& name)
{
    InspectorLayout::label(Localized(QString::fromLatin1(caption)), QRect(16, y, 228, 20), body);
    auto* picker = new CustomPageTemplateSelector(QRectF(0, y + 22, 260, kPickerHeight));
    picker->setObjectName(name);
    picker->setAutoresizingMask(View::WidthSizable);
    body->addSubview(picker);
    return picker;
}

}

InspectorCatalogLayoutController::InspectorCatalogLayoutController()
{
    m_oView = InspectorLayout::body(InspectorPageSwitch::kSegmentsHeight);
    m_oView->setObjectName(QStringLiteral("InspectorCatalogLayout"));
    m_pages = std::make_unique<InspectorPageSwitch>(
        m_oView, this,
        QStringList{"CATALOG_LAYOUT_CATEGORIES_PAGE", "CATALOG_LAYOUT_RECORDS_PAGE", "CATALOG_LAYOUT_RECORD_PAGE"},
        [this] { changePage(); });

    // Two rows plus margin: 2 × (178 + 26) + 8 = 416, with the second row at y 4 + 204 = 208.
    m_oCategoriesView = InspectorLayout::body(2 * (kPickerHeight + 26) + 8);
    m_oCategoriesView->setObjectName(QStringLiteral("CatalogCategoriesView"));
    m_oCategoriesLayout = pickerRow(m_oCategoriesView, 4, "CATALOG_LAYOUT_PAGE_LAYOUT", "CatalogLayoutPicker");
    m_oCategoriesContent = pickerRow(m_oCategoriesView, 4 + kPickerHeight + 26, "CATALOG_LAYOUT_CELL_STYLE",
                                     "CatalogCellStylePicker");
    // One row: 4 + 22 + 178 = 204, plus 8 below, gives 212.
    m_oDetailView = InspectorLayout::body(kPickerHeight + 34);
    m_oDetailView->setObjectName(QStringLiteral("CatalogDetailView"));
    m_oDetailLayout = pickerRow(m_oDetailView, 4, "CATALOG_LAYOUT_RECORD_LAYOUT", "CatalogDetailPicker");
    // The categories view is added first and the detail view second; setCatalog and the setters
    // pick them by pointer, not by position.
    m_pages->addPage(m_oCategoriesView);
    m_pages->addPage(m_oDetailView);

    // Recorded when the layout is made: the instance made last is the shared one.
    InspectorLayout::shared<InspectorCatalogLayoutController>() = this;
    for (CustomPageTemplateSelector* picker : {m_oCategoriesLayout, m_oCategoriesContent, m_oDetailLayout})
        picker->setDelegate(this);
}

InspectorCatalogLayoutController::~InspectorCatalogLayoutController()
{
    // The pickers lose their delegate before the view holding them is deleted, so none of them can
    // report to this object while it is being destroyed.
    for (CustomPageTemplateSelector* picker : {m_oCategoriesLayout, m_oCategoriesContent, m_oDetailLayout})
        picker->setDelegate(nullptr);
    delete m_oView;
}

InspectorCatalogLayoutController* InspectorCatalogLayoutController::sharedController()
{
    return InspectorLayout::sharedController<InspectorCatalogLayoutController>();
}

QWidget* InspectorCatalogLayoutController::view() const
{
    return m_oView;
}

QAbstractButton* InspectorCatalogLayoutController::segmentButton(int index) const
{
    return m_pages->button(index);
}

QWidget* InspectorCatalogLayoutController::categoriesView() const
{
    return m_oCategoriesView;
}

QWidget* InspectorCatalogLayoutController::detailView() const
{
    return m_oDetailView;
}

QWidget* InspectorCatalogLayoutController::currentContentView() const
{
    return m_pages->current();
}

ModuleCatalog* InspectorCatalogLayoutController::module() const
{
    // Null both when the module is of another kind and when the guarded module object has been
    // destroyed.
    return dynamic_cast<ModuleCatalog*>(m_module.data());
}

qint64 InspectorCatalogLayoutController::indexOfPageIdentifier(const QString& identifier,
                                                               const PageTemplateList& templates)
{
    // Any negative result, such as no matching identifier, becomes 0, so the first picture is
    // highlighted.
    return qMax<qint64>(0, lastIndexOfPageIdentifier(templates, identifier));
}

void InspectorCatalogLayoutController::setCategoriesView()
{
    m_pages->show(m_oCategoriesView);
}

void InspectorCatalogLayoutController::setDetailView()
{
    m_pages->show(m_oDetailView);
}

void InspectorCatalogLayoutController::setCatalog(OneModule* module, const PageTemplateList& pageTemplates,
                                                  const PageTemplateList& gridStyle, const PageTemplateList& cellStyle,
                                                  const PageTemplateList& slideStyle, qint32 indexPage)
{
    // Stored first because this->module() below reads it.
    m_module = module;
    m_pages->check(indexPage);
    if (indexPage == 0 || indexPage == 1)
        setCategoriesView();
    else
        setDetailView();
    // Kept so that storeCellStyle and templateSelector resolve a picked index against the same
    // lists the pickers were given.
    m_pageTemplates = pageTemplates;
    m_gridStyleTemplates = gridStyle;
    m_cellStyleTemplates = cellStyle;
    m_slideStyleTemplates = slideStyle;
    m_indexPage = indexPage;

    const ModuleCatalog* catalog = this->module();
    m_oCategoriesLayout->setPageTemplates(pageTemplates);
    // Page 2, or no catalog, gives an empty identifier, which no picture matches, so index 0 is
    // selected.
    const QString current = !catalog           ? QString()
                            : indexPage == 0   ? catalog->mainPageIdentifier()
                            : indexPage == 1   ? catalog->secondPageIdentifier()
                                               : QString();
    m_oCategoriesLayout->setSelectedIndex(indexOfPageIdentifier(current, pageTemplates));
    m_oCategoriesLayout->refresh();

    if (indexPage == 0 || indexPage == 1) {
        // The cell styles of the layout the module shows; a categories page
        // of any other layout has none to offer.
        const auto cellClass = [&](QString (ModuleCatalog::*getter)() const) {
            return catalog ? (catalog->*getter)() : QString();
        };
        PageTemplateList styles;
        qint64 selected = 0;
        // Example: on page 1 with layout "PageGenericGrid", the row shows the grid styles and
        // highlights the one named by gridRecordCellClass.
        if (current == QLatin1String("PageGenericGrid")) {
            styles = gridStyle;
            selected = indexOfPageIdentifier(cellClass(indexPage == 0 ? &ModuleCatalog::gridCategoryCellClass
                                                                      : &ModuleCatalog::gridRecordCellClass),
                                             gridStyle);
        } else if (current == QLatin1String("PageGenericList")) {
            styles = cellStyle;
            selected = indexOfPageIdentifier(cellClass(indexPage == 0 ? &ModuleCatalog::listCategoryCellClass
                                                                      : &ModuleCatalog::listRecordCellClass),
                                             cellStyle);
        } else {
            // On page 0 with any other layout, styles stays empty; on page 1 the slide styles are
            // shown, matched against slideRecordClass.
            if (indexPage == 1)
                styles = slideStyle;
            selected = indexOfPageIdentifier(cellClass(&ModuleCatalog::slideRecordClass), slideStyle);
        }
        m_oCategoriesContent->setPageTemplates(styles);
        m_oCategoriesContent->setSelectedIndex(selected);
        m_oCategoriesContent->refresh();
    } else {
        // The record row always shows the slide styles with the first one highlighted.
        m_oDetailLayout->setPageTemplates(slideStyle);
        m_oDetailLayout->setSelectedIndex(0);
        m_oDetailLayout->refresh();
    }
}

void InspectorCatalogLayoutController::changePage()
{
    // The workspace rebuilds the column, which loads the chosen page.
    if (AppDesignController* designer = AppDesignController::shareController()) {
        designer->setSelectedPage(m_pages->checkedPage());
        designer->refreshDisplayNewPage();
    }
}

bool InspectorCatalogLayoutController::storeCellStyle(ModuleCatalog& catalog, qint64 index)
{
    // The list is chosen by the layout row's highlighted position, not by its identifier. Page 0:
    // position 0 means grid, anything else means list. Page 1: 0 grid, 1 list, 2 or more slide.
    const qint64 layout = m_oCategoriesLayout->selectedIndex();
    const PageTemplateList& styles = m_indexPage == 0 ? (layout == 0 ? m_gridStyleTemplates : m_cellStyleTemplates)
                                     : layout == 0    ? m_gridStyleTemplates
                                     : layout == 1    ? m_cellStyleTemplates
                                                      : m_slideStyleTemplates;
    // An index outside the list, or a null entry, stores nothing, and the caller then skips the
    // restart.
    if (index < 0 || index >= styles.size() || !styles.at(index))
        return false;
    const QString identifier = styles.at(index)->pageIdentifier();
    // Example: page 1, layout position 2, index 3 takes entry 3 of the slide styles and stores it
    // with setSlideRecordClass.
    if (m_indexPage == 0 && layout == 0)
        catalog.setGridCategoryCellClass(identifier);
    else if (m_indexPage == 0)
        catalog.setListCategoryCellClass(identifier);
    else if (layout == 0)
        catalog.setGridRecordCellClass(identifier);
    else if (layout == 1)
        catalog.setListRecordCellClass(identifier);
    else
        catalog.setSlideRecordClass(identifier);
    return true;
}

void InspectorCatalogLayoutController::templateSelector(CustomPageTemplateSelector* selector, qint64 index)
{
    ModuleCatalog* catalog = module();
    // With no catalog module, or no selector, nothing is stored or redrawn.
    if (!catalog || !selector)
        return;
    // Only a picture this inspector shows is a choice.
    const PageTemplateList& shown = selector->pageTemplates();
    if (index < 0 || index >= shown.size())
        return;
    if (selector == m_oCategoriesLayout) {
        // The layout row's index is checked again against the stored page list, which is a
        // separate copy from the picker's own.
        if (index >= m_pageTemplates.size() || !m_pageTemplates.at(index))
            return;
        const QString identifier = m_pageTemplates.at(index)->pageIdentifier();
        // Page 1 writes the second page's template; any other page index writes the main one.
        if (m_indexPage == 1)
            catalog->setPageTemplateSecond(identifier);
        else
            catalog->setPageTemplate(identifier);
    } else if (selector == m_oCategoriesContent) {
        // The record page's pictures choose nothing.
        if (m_indexPage != 2 && !storeCellStyle(*catalog, index))
            return;
    } else if (selector != m_oDetailLayout) {
        // A selector this inspector did not make is ignored.
        return;
    }
    // Reached after a layout choice, a stored cell style, or any pick in the record row or in the
    // content row on page 2; those last two store nothing but still restart and redraw.
    catalog->restartDataManager();
    if (AppDesignController* designer = AppDesignController::shareController())
        designer->refreshDisplayNewPage();
}
