/*
 * Builds the shop's layout section: three segments switch between a categories and products page,
 * a page for shops without categories, and a product page, each with a template picker, an
 * image-mode pop-up, color wells, a check box and sliders. setStore keeps the module, the page
 * index and the two template lists, shows the page and runs loadValues, which fills the controls
 * from the module with their signals blocked. Each user change goes through one change method that
 * writes the setting for the current page and refreshes the module. Pages 0 and 1 share one view,
 * so m_indexPage decides whether the categories or the products settings are read and written.
 */
#include "Inspectors/InspectorStoreLayoutController.h"

#include "Design/AppDesignController.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/InspectorPageSwitch.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"
#include "Platform/View.h"
#include "StoreModules/ModuleStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {
namespace inspectorstorelayout {

// The layout "InspectorStoreLayout": the three page segments on top, then
// the view of the chosen page.
constexpr int kPickerHeight = 178;
// With kPickerHeight, a picker at 26 ends at 204, just above the image-mode row at 212; well rows
// then step by this height from 248.
constexpr int kRowHeight = 32;

// The tag is the mode the preview's picture views apply; 1 would leave a
// cell's picture as it was, so it is not offered.
const struct {
    const char* title;
    int tag;
} kImageModes[] = {{"STORE_LAYOUT_IMAGE_ORIGINAL", 0}, {"STORE_LAYOUT_IMAGE_FIT", 2}, {"STORE_LAYOUT_IMAGE_FILL", 3}};

// Indexed by Well, so the rows keep the enum's order: the first three belong to the categories
// view, the other six to the product view.
const struct {
    const char* caption;
    const char* name;
} kWellRows[InspectorStoreLayoutController::WellCount] = {
    {"STORE_LAYOUT_PAGE_BG_COLOR", "PageBGColorWell"},
    {"STORE_LAYOUT_CELL_TEXT_COLOR", "CellTextColorWell"},
    {"STORE_LAYOUT_CELL_BG_COLOR", "CellBGColorWell"},
    {"STORE_LAYOUT_DETAIL_BG_COLOR", "DetailBGColorWell"},
    {"STORE_LAYOUT_DETAIL_TEXT_COLOR", "DetailTextColorWell"},
    {"STORE_LAYOUT_DETAIL_IMAGE_BG_COLOR", "DetailImageBGColorWell"},
    {"STORE_LAYOUT_BUTTON_TEXT_COLOR", "StoreButtonTextColorWell"},
    {"STORE_LAYOUT_BUTTON_BG_COLOR", "StoreButtonBGColorWell"},
    {"STORE_LAYOUT_BUTTON_BORDER_COLOR", "StoreButtonBorderColorWell"},
};

// Ranges that cover what the cells and the 44-point order button can show:
// overlay components as bytes, the button's insets at most half its size.
const struct {
    const char* caption;
    const char* name;
    int minimum;
    int maximum;
} kSliderRows[InspectorStoreLayoutController::SliderCount] = {
    {"STORE_LAYOUT_OVERLAY_WHITE", "OverlayWhite", 0, 255},
    {"STORE_LAYOUT_OVERLAY_ALPHA", "OverlayAlpha", 0, 255},
    {"STORE_LAYOUT_BUTTON_MARGIN_BOTTOM", "StoreButtonMarginBottom", 0, 100},
    {"STORE_LAYOUT_BUTTON_MARGIN_H", "StoreButtonMarginH", 0, 80},
    {"STORE_LAYOUT_BUTTON_MARGIN_V", "StoreButtonMarginV", 0, 20},
    {"STORE_LAYOUT_BUTTON_CORNER", "StoreButtonCorner", 0, 22},
};

// The workspace controller; changePage and templateSelector skip their calls when this is null.
AppDesignController* workspace()
{
    return AppDesignController::shareController();
}

CustomPageTemplateSelector* picker(View* body, int y, const QString& name)
{
    // 260 wide at first, then widened with the body through its autoresizing mask.
    auto* picker = new CustomPageTemplateSelector(QRectF(0, y, 260, kPickerHeight));
    picker->setObjectName(name);
    picker->setAutoresizingMask(View::WidthSizable);
    body->addSubview(picker);
    return picker;
}

QComboBox* imageModePopup(View* body, int y, const QString& name)
{
    // The 20-high caption sits 3 lower than the 26-high pop-up, which centres it on the pop-up's
    // row: (26 - 20) / 2 = 3.
    InspectorLayout::label(Localized(QStringLiteral("STORE_LAYOUT_IMAGE_MODE")), QRect(16, y + 3, 110, 20), body);
    QComboBox* popup = InspectorLayout::popup(QRect(128, y, 116, 26), body, name);
    // The tag is the item's data: loadValues selects by it through selectTag and the change
    // methods read it back with currentData.
    for (const auto& mode : kImageModes)
        popup->addItem(Localized(QString::fromLatin1(mode.title)), mode.tag);
    return popup;
}

QCheckBox* checkBox(View* body, int y, const char* title, const QString& name)
{
    // The box is only placed here; the constructor connects its clicked signal.
    auto* box = new QCheckBox(Localized(QString::fromLatin1(title)), body);
    box->setObjectName(name);
    box->setGeometry(16, y, 228, 22);
    return box;
}

// The whole-number value a text field beside a slider shows.
QString sliderText(qint32 value)
{
    return QString::number(value);
}

} // namespace inspectorstorelayout
}

InspectorStoreLayoutController::InspectorStoreLayoutController()
{
    // Only the segments' height at first; the page views are separate bodies handed to m_pages
    // below.
    m_oView = InspectorLayout::body(InspectorPageSwitch::kSegmentsHeight);
    m_oView->setObjectName(QStringLiteral("InspectorStoreLayout"));
    // The three titles give segments 0 to 2; a change of segment runs changePage.
    m_pages = std::make_unique<InspectorPageSwitch>(
        m_oView, this,
        QStringList{"STORE_LAYOUT_CATEGORIES_PAGE", "STORE_LAYOUT_PRODUCTS_PAGE", "STORE_LAYOUT_PRODUCT_PAGE"},
        [this] { changePage(); });

    // Each button's click captures its Well by value, so clickColorButton learns which well it
    // was; the button is stored at that index in m_wells.
    auto wellRow = [this](View* body, int y, Well well) {
        InspectorLayout::label(Localized(QString::fromLatin1(inspectorstorelayout::kWellRows[well].caption)), QRect(16, y + 4, 150, 20), body);
        auto* button = new ColorButton(body);
        button->setObjectName(QString::fromLatin1(inspectorstorelayout::kWellRows[well].name));
        button->setGeometry(172, y, 52, 28);
        QObject::connect(button, &QPushButton::clicked, this, [this, well] { clickColorButton(well); });
        m_wells[well] = button;
    };
    // Names come from the table: "OverlayWhite" gives "OverlayWhiteSlider" and
    // "OverlayWhiteLabel".
    auto sliderRow = [this](View* body, int y, Slider which) {
        const auto& row = inspectorstorelayout::kSliderRows[which];
        InspectorLayout::label(Localized(QString::fromLatin1(row.caption)), QRect(16, y, 110, 22), body);
        auto* slider = new QSlider(Qt::Horizontal, body);
        slider->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("Slider"));
        slider->setGeometry(128, y, 90, 22);
        slider->setRange(row.minimum, row.maximum);
        // The action runs once a drag ends, the label follows the knob all along.
        slider->setTracking(false);
        QLabel* label = InspectorLayout::label(QString(), QRect(220, y, 28, 22), body);
        label->setObjectName(QString::fromLatin1(row.name) + QStringLiteral("Label"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With tracking off, valueChanged comes when a drag ends, and at once for keys and clicks
        // on the groove; sliderMoved, sent only while dragging, keeps the label current meanwhile,
        // and changeSlider sets it for the other cases.
        QObject::connect(slider, &QSlider::valueChanged, this, [this, which](int) { changeSlider(which); });
        QObject::connect(slider, &QSlider::sliderMoved, label, [label](int value) { label->setText(inspectorstorelayout::sliderText(value)); });
        m_sliders[which] = slider;
        m_sliderLabels[which] = label;
    };

    // Pages 0 and 1.
    m_oCategoriesView = InspectorLayout::body(446);
    // Holds pages 0 and 1: caption, picker at 26, image modes at 212, wells at 248, 280 and 312,
    // the check box at 348 and sliders at 380 and 412, the last ending at 434 inside 446.
    m_oCategoriesView->setObjectName(QStringLiteral("StoreCategoriesView"));
    InspectorLayout::label(Localized(QStringLiteral("STORE_LAYOUT_PAGE_LAYOUT")), QRect(16, 4, 228, 20), m_oCategoriesView);
    m_oCategoriesLayout = inspectorstorelayout::picker(m_oCategoriesView, 26, QStringLiteral("CategoriesLayoutPicker"));
    m_oCategoriesImageMode = inspectorstorelayout::imageModePopup(m_oCategoriesView, 212, QStringLiteral("CategoriesImageMode"));
    // The loop relies on PageBG to CellBG being consecutive in Well.
    for (int well = PageBG; well <= CellBG; ++well)
        wellRow(m_oCategoriesView, 248 + (well - PageBG) * inspectorstorelayout::kRowHeight, Well(well));
    m_oCellTextHiddenCheckbox = inspectorstorelayout::checkBox(m_oCategoriesView, 348, "STORE_LAYOUT_CELL_TEXT_HIDDEN",
                                         QStringLiteral("CellTextHiddenCheckbox"));
    sliderRow(m_oCategoriesView, 380, OverlayWhite);
    sliderRow(m_oCategoriesView, 412, OverlayAlpha);

    // Page 0 of a shop without categories, whose first page lists the products.
    m_oNoCategoriesView = InspectorLayout::body(96);
    // Shown by setCategoriesView in place of the categories view when the shop has no category; it
    // holds only text.
    m_oNoCategoriesView->setObjectName(QStringLiteral("StoreNoCategoriesView"));
    InspectorLayout::label(Localized(QStringLiteral("STORE_LAYOUT_NO_CATEGORY")), QRect(16, 12, 228, 20),
                           m_oNoCategoriesView);
    InspectorLayout::info(Localized(QStringLiteral("STORE_LAYOUT_NO_CATEGORY_INFO")), QRect(16, 36, 228, 52),
                          m_oNoCategoriesView);

    // Page 2.
    m_oDetailView = InspectorLayout::body(606);
    // Six wells from 248 to 408, the check box at 444 and four sliders 30 apart from 476 to 566,
    // the last ending at 588 inside 606.
    m_oDetailView->setObjectName(QStringLiteral("StoreDetailView"));
    InspectorLayout::label(Localized(QStringLiteral("STORE_LAYOUT_PRODUCT_LAYOUT")), QRect(16, 4, 228, 20), m_oDetailView);
    m_oDetailLayout = inspectorstorelayout::picker(m_oDetailView, 26, QStringLiteral("DetailLayoutPicker"));
    m_oDetailImageMode = inspectorstorelayout::imageModePopup(m_oDetailView, 212, QStringLiteral("DetailImageMode"));
    for (int well = DetailBG; well <= ButtonBorder; ++well)
        wellRow(m_oDetailView, 248 + (well - DetailBG) * inspectorstorelayout::kRowHeight, Well(well));
    m_oStoreButtonBorder = inspectorstorelayout::checkBox(m_oDetailView, 444, "STORE_LAYOUT_BUTTON_BORDER", QStringLiteral("StoreButtonBorder"));
    // MarginBottom to Corner must stay consecutive and after the overlay sliders; changeSlider's
    // guard depends on that order too.
    for (int which = MarginBottom; which <= Corner; ++which)
        sliderRow(m_oDetailView, 476 + (which - MarginBottom) * 30, Slider(which));

    // Every page view goes to m_pages, so show can bring up any of them.
    for (View* page : {m_oCategoriesView.data(), m_oNoCategoriesView.data(), m_oDetailView.data()})
        m_pages->addPage(page);

    // activated and clicked come only from the user, so loadValues setting these controls runs
    // none of these methods.
    QObject::connect(m_oCategoriesImageMode, &QComboBox::activated, this, [this](int) { changeCategoriesImageMode(); });
    QObject::connect(m_oDetailImageMode, &QComboBox::activated, this, [this](int) { changeDetailImageMode(); });
    QObject::connect(m_oCellTextHiddenCheckbox, &QCheckBox::clicked, this, [this] { changeCellTextHidden(); });
    QObject::connect(m_oStoreButtonBorder, &QCheckBox::clicked, this, [this] { changeStoreButtonBorder(); });

    // Recorded when the layout is made: the instance made last is the shared one.
    InspectorLayout::shared<InspectorStoreLayoutController>() = this;
    // Both pickers report the user's pick to templateSelector.
    m_oCategoriesLayout->setDelegate(this);
    m_oDetailLayout->setDelegate(this);
}

InspectorStoreLayoutController::~InspectorStoreLayoutController()
{
    // The delegates are dropped before the views go, so neither picker calls back into this
    // controller while it is being destroyed.
    m_oCategoriesLayout->setDelegate(nullptr);
    m_oDetailLayout->setDelegate(nullptr);
    delete m_oView;
}

InspectorStoreLayoutController* InspectorStoreLayoutController::sharedController()
{
    return InspectorLayout::sharedController<InspectorStoreLayoutController>();
}

QWidget* InspectorStoreLayoutController::view() const
{
    return m_oView;
}

QAbstractButton* InspectorStoreLayoutController::segmentButton(int index) const
{
    return m_pages->button(index);
}

QWidget* InspectorStoreLayoutController::currentContentView() const
{
    return m_pages->current();
}

QWidget* InspectorStoreLayoutController::categoriesView() const
{
    return m_oCategoriesView;
}

QWidget* InspectorStoreLayoutController::noCategoriesView() const
{
    return m_oNoCategoriesView;
}

QWidget* InspectorStoreLayoutController::detailView() const
{
    return m_oDetailView;
}

// module() accepts any store module, shop() only a ModuleStore; settings that only ModuleStore has
// go through shop().
StoreModuleBase* InspectorStoreLayoutController::module() const
{
    return dynamic_cast<StoreModuleBase*>(m_module.data());
}

ModuleStore* InspectorStoreLayoutController::shop() const
{
    return dynamic_cast<ModuleStore*>(m_module.data());
}

qint64 InspectorStoreLayoutController::indexOfPageIdentifier(const QString& identifier, const PageTemplateList& templates)
{
    // A negative index from the lookup becomes 0, the first template: for example -1 gives 0.
    return qMax<qint64>(0, lastIndexOfPageIdentifier(templates, identifier));
}

void InspectorStoreLayoutController::setCategoriesView()
{
    const StoreModuleBase* store = module();
    // With no module the categories view is shown; only a module that says it has no category gets
    // the other one.
    m_pages->show(!store || store->storeHasCategory() ? m_oCategoriesView.data() : m_oNoCategoriesView.data());
}

void InspectorStoreLayoutController::setProductsView()
{
    // Page 1 reuses the categories view; m_indexPage makes its controls read and write the
    // products settings.
    m_pages->show(m_oCategoriesView);
}

void InspectorStoreLayoutController::setDetailView()
{
    m_pages->show(m_oDetailView);
}

void InspectorStoreLayoutController::setStore(OneModule* module, const PageTemplateList& pageTemplates,
                                              const PageTemplateList& slideStyle, qint32 indexPage)
{
    // Kept before the page is shown, since setCategoriesView asks the module about categories.
    m_module = module;
    m_pages->check(indexPage);
    // Any index other than 0 or 1, negative ones included, shows the product page.
    if (indexPage == 0)
        setCategoriesView();
    else if (indexPage == 1)
        setProductsView();
    else
        setDetailView();
    m_pageTemplates = pageTemplates;
    m_slideStyleTemplates = slideStyle;
    // Set before loadValues, which reads every setting by this index.
    m_indexPage = indexPage;
    // The categories picker gets its templates at each call; the product picker gets its list only
    // in loadValues, when page 2 is loaded.
    m_oCategoriesLayout->setPageTemplates(pageTemplates);
    loadValues();
}

void InspectorStoreLayoutController::loadValues()
{
    const StoreModuleBase* store = module();
    const bool categories = m_indexPage == 0;
    // Held for the whole load; the sliders get their own blockers below because their setValue
    // does send valueChanged.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_oCategoriesImageMode), QSignalBlocker(m_oDetailImageMode),
                                       QSignalBlocker(m_oCellTextHiddenCheckbox), QSignalBlocker(m_oStoreButtonBorder)};
    if (m_indexPage == 0 || m_indexPage == 1) {
        // Page 0 reads the main page's template, page 1 the second page's; no module gives an
        // empty identifier.
        const QString current = !store ? QString() : categories ? store->mainPageIdentifier() : store->secondPageIdentifier();
        m_oCategoriesLayout->setSelectedIndex(indexOfPageIdentifier(current, m_pageTemplates));
        m_oCategoriesLayout->refresh();
        // Without a module the pop-up and the check box keep whatever they last showed.
        if (store) {
            InspectorLayout::selectTag(m_oCategoriesImageMode,
                                       categories ? store->categoriesImageMode() : store->productsImageMode());
            // The products page has no such setting: the box keeps what it showed.
            if (categories)
                m_oCellTextHiddenCheckbox->setChecked(store->categoriesCellTextHidden() != 0);
        }
        for (Well well : {PageBG, CellText, CellBG})
            m_wells[well]->setColor(colorOf(well));
        for (Slider which : {OverlayWhite, OverlayAlpha}) {
            // Without this blocker setValue would run changeSlider, writing the value clamped to
            // the slider's range back into the module.
            const QSignalBlocker blocker(m_sliders[which]);
            m_sliders[which]->setValue(valueOf(which));
            // The label says what the module holds, even past the slider's range.
            m_sliderLabels[which]->setText(inspectorstorelayout::sliderText(valueOf(which)));
        }
    } else {
        // Given its list here, just before the selection is set in it.
        m_oDetailLayout->setPageTemplates(m_slideStyleTemplates);
        m_oDetailLayout->setSelectedIndex(
            indexOfPageIdentifier(store ? store->detailPageIdentifier() : QString(), m_slideStyleTemplates));
        m_oDetailLayout->refresh();
        if (store) {
            InspectorLayout::selectTag(m_oDetailImageMode, store->detailImageMode());
            m_oStoreButtonBorder->setChecked(store->storeButtonBorder());
        }
        for (int well = DetailBG; well <= ButtonBorder; ++well)
            m_wells[well]->setColor(colorOf(Well(well)));
        for (int which = MarginBottom; which <= Corner; ++which) {
            // As above, the blocker keeps setValue from writing back into the module.
            const QSignalBlocker blocker(m_sliders[which]);
            m_sliders[which]->setValue(valueOf(Slider(which)));
            m_sliderLabels[which]->setText(inspectorstorelayout::sliderText(valueOf(Slider(which))));
        }
    }

    // A Prestashop shop keeps neither the picture modes, the hidden names,
    // the order button's border, margins and corner, nor a choice of product page.
    const bool own = shop() != nullptr;
    // With no module at all these are disabled too; the other wells, the overlay sliders and the
    // categories picker are never disabled here.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_oCategoriesImageMode, m_oDetailImageMode, m_oCellTextHiddenCheckbox, m_oStoreButtonBorder,
             m_wells[ButtonBorder], m_sliders[MarginBottom], m_sliders[MarginH], m_sliders[MarginV], m_sliders[Corner],
             m_oDetailLayout})
        control->setEnabled(own);
}

void InspectorStoreLayoutController::changePage()
{
    // The workspace rebuilds the column, which loads the chosen page.
    if (AppDesignController* designer = inspectorstorelayout::workspace()) {
        // Only the checked segment's index goes out; nothing in this controller changes until it
        // is loaded again.
        designer->setSelectedPage(m_pages->checkedPage());
        designer->refreshDisplayNewPage();
    }
}

void InspectorStoreLayoutController::templateSelector(CustomPageTemplateSelector* selector, qint64 index)
{
    StoreModuleBase* store = module();
    // Each picker is checked against its own list: the product picker against the slide styles,
    // the other against the page templates.
    const PageTemplateList& shown = selector == m_oDetailLayout ? m_slideStyleTemplates : m_pageTemplates;
    // Nothing is stored without a module, for a selector that is neither picker, or for an index
    // outside the list or at a null template; for example index 3 of a three-template list is
    // ignored.
    if (!store || (selector != m_oCategoriesLayout && selector != m_oDetailLayout) || index < 0
        || index >= shown.size() || !shown.at(index))
        return;
    const QString identifier = shown.at(index)->pageIdentifier();
    // The product picker sets the detail template; the categories picker sets the second page's
    // template on page 1 and the main page's otherwise.
    if (selector == m_oDetailLayout)
        store->setPageTemplateDetail(identifier);
    else if (m_indexPage == 1)
        store->setPageTemplateSecond(identifier);
    else
        store->setPageTemplate(identifier);
    // The highlight follows when the workspace builds the column again.
    store->restartDataManager();
    if (AppDesignController* designer = inspectorstorelayout::workspace())
        designer->refreshDisplayNewPage();
}

void InspectorStoreLayoutController::changeCategoriesImageMode()
{
    // Only a ModuleStore keeps picture modes; for other shops the pop-up is disabled and this
    // returns.
    ModuleStore* store = shop();
    if (!store || m_oCategoriesImageMode->currentIndex() < 0)
        return;
    // The item's tag, 0, 2 or 3, is stored rather than its index: the second item stores 2.
    const qint32 mode = m_oCategoriesImageMode->currentData().toInt();
    // The shared pop-up writes the categories mode on page 0 and the products mode on page 1.
    if (m_indexPage == 0)
        store->setCategoriesImageMode(mode);
    else
        store->setProductsImageMode(mode);
    store->refresh();
}

void InspectorStoreLayoutController::changeDetailImageMode()
{
    ModuleStore* store = shop();
    if (!store || m_oDetailImageMode->currentIndex() < 0)
        return;
    store->setDetailImageMode(m_oDetailImageMode->currentData().toInt());
    store->refresh();
}

void InspectorStoreLayoutController::changeCellTextHidden()
{
    // Only the categories have names to hide, whichever page shows the box.
    if (ModuleStore* store = shop()) {
        // Stored as 1 or 0; loadValues reads any non-zero value as hidden.
        store->setCategoriesCellTextHidden(m_oCellTextHiddenCheckbox->isChecked() ? 1 : 0);
        store->refresh();
    }
}

void InspectorStoreLayoutController::changeStoreButtonBorder()
{
    if (ModuleStore* store = shop()) {
        store->setStoreButtonBorder(m_oStoreButtonBorder->isChecked());
        store->refresh();
    }
}

qint32 InspectorStoreLayoutController::valueOf(Slider slider) const
{
    const StoreModuleBase* store = module();
    // With no module every slider reads 0.
    if (!store)
        return 0;
    // Only the overlay values depend on the page; the button values are the same whichever page is
    // shown.
    const bool categories = m_indexPage == 0;
    switch (slider) {
    case OverlayWhite:
        return categories ? store->categoriesCellOverlayWhite() : store->productsCellOverlayWhite();
    case OverlayAlpha:
        return categories ? store->categoriesCellOverlayAlpha() : store->productsCellOverlayAlpha();
    case MarginBottom:
        return store->storeButtonMarginBottom();
    case MarginH:
        return store->storeButtonMarginH();
    case MarginV:
        return store->storeButtonMarginV();
    case Corner:
        return store->storeButtonCorner();
    case SliderCount:
        break;
    }
    return 0;
}

void InspectorStoreLayoutController::changeSlider(Slider slider)
{
    StoreModuleBase* store = module();
    ModuleStore* own = shop();
    // Read when a drag ends or a step is taken, so it is already within the slider's range.
    const qint32 value = m_sliders[slider]->value();
    const bool categories = m_indexPage == 0;
    // The button sliders, MarginBottom and after in Slider, need a ModuleStore; the overlay
    // sliders work for any store module.
    if (!store || (slider >= MarginBottom && !own))
        return;
    switch (slider) {
    case OverlayWhite:
        categories ? store->setCategoriesCellOverlayWhite(value) : store->setProductsCellOverlayWhite(value);
        break;
    case OverlayAlpha:
        categories ? store->setCategoriesCellOverlayAlpha(value) : store->setProductsCellOverlayAlpha(value);
        break;
    case MarginBottom:
        own->setStoreButtonMarginBottom(value);
        break;
    case MarginH:
        own->setStoreButtonMarginH(value);
        break;
    case MarginV:
        own->setStoreButtonMarginV(value);
        break;
    case Corner:
        own->setStoreButtonCorner(value);
        break;
    case SliderCount:
        // SliderCount is no slider: nothing is written, labelled or refreshed.
        return;
    }
    // The label shows the value before the page redraws with it.
    m_sliderLabels[slider]->setText(inspectorstorelayout::sliderText(value));
    store->refresh();
}

QColor InspectorStoreLayoutController::colorOf(Well well) const
{
    const StoreModuleBase* store = module();
    // An invalid QColor when no module is kept.
    if (!store)
        return {};
    const bool categories = m_indexPage == 0;
    switch (well) {
    case PageBG:
        return categories ? store->categoriesPageBGColor() : store->productsPageBGColor();
    case CellText:
        return categories ? store->categoriesCellTextColor() : store->productsCellTextColor();
    case CellBG:
        return categories ? store->categoriesCellBGColor() : store->productsCellBGColor();
    case DetailBG:
        return store->backgroundColor();
    case DetailText:
        return store->textColor();
    case DetailImageBG:
        return store->imageColor();
    case ButtonText:
        return store->storeButtonTextColor();
    case ButtonBG:
        return store->storeButtonBGColor();
    case ButtonBorder:
        return store->storeButtonBorderColor();
    case WellCount:
        break;
    }
    return {};
}

void InspectorStoreLayoutController::clickColorButton(Well well)
{
    // The popover opens at the well with the color the module holds and hands the picked color to
    // changeColor for that same well.
    ColorPopover::shared()->showRelativeToWidget(m_wells[well], colorOf(well), this,
                                                 [this, well](const QColor& color) { changeColor(well, color); });
}

void InspectorStoreLayoutController::changeColor(Well well, const QColor& color)
{
    // The well shows the new color even when nothing stores it: with no module, or for
    // ButtonBorder without a ModuleStore; nothing is refreshed then.
    m_wells[well]->setColor(color);
    StoreModuleBase* store = module();
    if (!store)
        return;
    const bool categories = m_indexPage == 0;
    switch (well) {
    case PageBG:
        categories ? store->setCategoriesPageBGColor(color) : store->setProductsPageBGColor(color);
        break;
    case CellText:
        categories ? store->setCategoriesCellTextColor(color) : store->setProductsCellTextColor(color);
        break;
    case CellBG:
        categories ? store->setCategoriesCellBGColor(color) : store->setProductsCellBGColor(color);
        break;
    case DetailBG:
        store->setBackgroundColor(color);
        break;
    case DetailText:
        store->setTextColor(color);
        break;
    case DetailImageBG:
        store->setImageColor(color);
        break;
    case ButtonText:
        store->setStoreButtonTextColor(color);
        break;
    case ButtonBG:
        store->setStoreButtonBGColor(color);
        break;
    case ButtonBorder:
        // Only a ModuleStore has a border color; for other shops this returns before the refresh.
        if (ModuleStore* own = shop()) {
            own->setStoreButtonBorderColor(color);
            break;
        }
        return;
    case WellCount:
        return;
    }
    store->refresh();
}
