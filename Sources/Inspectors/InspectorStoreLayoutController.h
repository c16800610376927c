#pragma once

#include "App/OneModule.h"
#include "Design/CustomPageTemplateSelectorDelegate.h"
#include "Design/PageTemplateView.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <array>
#include <memory>

class ColorButton;
class CustomPageTemplateSelector;
class InspectorPageSwitch;
class ModuleStore;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class StoreModuleBase;
class View;

// The look of a shop's three pages: 0 the categories, 1 the products, 2 one
// product. Pages 0 and 1 share one set of controls (layout pictures, picture
// mode, colours, overlay) that edit the categories' settings on page 0 and
// the products' otherwise; the hide-names box always edits the categories'.
// Page 2 has the product-page pictures, the product's picture mode and
// colours and the order button's look.
//
// A choice of page or of picture goes through the design workspace, which
// rebuilds the column and so loads the inspector again; every other control
// only refreshes the module. A Prestashop shop shares the colours and the
// layouts of pages 0 and 1; the controls of settings it does not keep are
// disabled.
class InspectorStoreLayoutController : public QObject, public CustomPageTemplateSelectorDelegate {
public:
    enum Well {
        PageBG, CellText, CellBG, // pages 0 and 1
        DetailBG, DetailText, DetailImageBG, ButtonText, ButtonBG, ButtonBorder, // page 2
        WellCount
    };
    enum Slider { OverlayWhite, OverlayAlpha, MarginBottom, MarginH, MarginV, Corner, SliderCount };

    InspectorStoreLayoutController();
    ~InspectorStoreLayoutController() override;

    // The instance made last that is still alive; made when there is none.
    static InspectorStoreLayoutController* sharedController();

    QWidget* view() const;
    QAbstractButton* segmentButton(int index) const;
    QWidget* categoriesView() const;
    QWidget* noCategoriesView() const;
    QWidget* detailView() const;
    QWidget* currentContentView() const;
    CustomPageTemplateSelector* categoriesLayout() const { return m_oCategoriesLayout; }
    CustomPageTemplateSelector* detailLayout() const { return m_oDetailLayout; }
    QComboBox* categoriesImageMode() const { return m_oCategoriesImageMode; }
    QComboBox* detailImageMode() const { return m_oDetailImageMode; }
    QCheckBox* cellTextHiddenCheckbox() const { return m_oCellTextHiddenCheckbox; }
    QCheckBox* storeButtonBorder() const { return m_oStoreButtonBorder; }
    ColorButton* well(Well well) const { return m_wells[well]; }
    QSlider* slider(Slider slider) const { return m_sliders[slider]; }
    QLabel* sliderLabel(Slider slider) const { return m_sliderLabels[slider]; }
    qint32 indexPage() const { return m_indexPage; }

    // The shop or Prestashop module shown; another kind is shown as none.
    StoreModuleBase* module() const;
    void setModule(OneModule* module) { m_module = module; }
    // Loads the page of the module: the page layouts, the product pages, the values.
    void setStore(OneModule* module, const PageTemplateList& pageTemplates, const PageTemplateList& slideStyle,
                  qint32 indexPage);
    void setCategoriesView();
    void setProductsView();
    void setDetailView();
    // The last picture standing for the identifier, the first when none does.
    static qint64 indexOfPageIdentifier(const QString& identifier, const PageTemplateList& templates);

    void changePage();
    void templateSelector(CustomPageTemplateSelector* selector, qint64 index) override;
    void changeCategoriesImageMode();
    void changeDetailImageMode();
    void changeCellTextHidden();
    void changeStoreButtonBorder();
    void changeSlider(Slider slider);
    // Opens the shared colour popover under the well with the module's colour.
    void clickColorButton(Well well);
    void changeColor(Well well, const QColor& color);

private:
    ModuleStore* shop() const;
    void loadValues();
    QColor colorOf(Well well) const;
    qint32 valueOf(Slider slider) const;

    QPointer<View> m_oView;
    // The page segments and the content view below them.
    std::unique_ptr<InspectorPageSwitch> m_pages;
    QPointer<View> m_oCategoriesView;
    QPointer<View> m_oNoCategoriesView;
    QPointer<View> m_oDetailView;
    CustomPageTemplateSelector* m_oCategoriesLayout = nullptr;
    CustomPageTemplateSelector* m_oDetailLayout = nullptr;
    QComboBox* m_oCategoriesImageMode = nullptr;
    QComboBox* m_oDetailImageMode = nullptr;
    QCheckBox* m_oCellTextHiddenCheckbox = nullptr;
    QCheckBox* m_oStoreButtonBorder = nullptr;
    std::array<ColorButton*, WellCount> m_wells{};
    std::array<QSlider*, SliderCount> m_sliders{};
    std::array<QLabel*, SliderCount> m_sliderLabels{};

    QPointer<OneModule> m_module;
    PageTemplateList m_pageTemplates;
    PageTemplateList m_slideStyleTemplates;
    qint32 m_indexPage = 0;
};
