#pragma once

#include "Design/CustomPageTemplateSelectorDelegate.h"
#include "Design/PageTemplateView.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

class ColorButton;
class CustomPageTemplateSelector;
class HeaderItemsControls;
class ModuleNewsRSS;
class OneModule;
class QAbstractButton;
class QButtonGroup;
class View;

// The layout of a news module's pages. Two segments switch between the list
// page's controls (the rows' cell style from pictures, the header and its item
// count) and the article page's four colours, and show that page; filled
// from a module, the segment follows the workspace's page (a clicked row
// shows the article, another module its list). Changes that alter which page
// comes first, or the choice of page, go through the workspace, which
// rebuilds the column; the cell style and the colours only redraw the module.
class InspectorNewsLayoutController : public QObject, public CustomPageTemplateSelectorDelegate {
public:
    // The article page's colours, in the order of their wells.
    enum Well { HeaderTitle, HeaderBackground, ContentText, ContentBackground, WellCount };

    InspectorNewsLayoutController();
    ~InspectorNewsLayoutController() override;

    // The instance made last that is still alive; made when there is none.
    static InspectorNewsLayoutController* sharedController();

    QWidget* view() const;
    QAbstractButton* segmentButton(int index) const;
    QWidget* listView() const;
    QWidget* detailView() const;
    QWidget* currentContentView() const { return m_currentContentView; }
    CustomPageTemplateSelector* pageLayout() const { return m_oPageLayout; }
    HeaderItemsControls* headerControls() const { return m_header.get(); }
    ColorButton* well(Well well) const { return m_wells[well]; }
    qint32 indexPage() const { return m_indexPage; }

    // A module of another kind is shown as no module: nothing to edit.
    ModuleNewsRSS* module() const;
    void setModule(OneModule* module);
    // Fills the controls from the module, the cell style from the pictures offered.
    void setModule(OneModule* module, const PageTemplateList& pageTemplates);
    void setListView();
    void setDetailView();
    // The last picture standing for the identifier, the first when none does.
    static qint64 indexOfPageIdentifier(const QString& identifier, const PageTemplateList& templates);

    void changePage();
    void changeHeaderCheckBox();
    void changeSlider();
    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override;
    // Opens the shared colour popover under the well with the module's colour.
    void clickColorButton(Well well);
    void changeColor(Well well, const QColor& color);

private:
    void showContentView(QWidget* view);
    QColor colorOf(Well well) const;

    QPointer<View> m_oView;
    QButtonGroup* m_oSegmentedPage = nullptr;
    View* m_oContentView = nullptr;
    QPointer<View> m_oListView;
    QPointer<View> m_oDetailView;
    CustomPageTemplateSelector* m_oPageLayout = nullptr;
    std::unique_ptr<HeaderItemsControls> m_header;
    std::array<ColorButton*, WellCount> m_wells{};
    QPointer<OneModule> m_module;
    PageTemplateList m_pageTemplates;
    qint32 m_indexPage = 0;
    QPointer<QWidget> m_currentContentView;
};
