// The shop's inspectors: its settings (currency, delivery), the look of its
// three pages, and the Prestashop shop's address and key; what each control
// asks of the module and of the workspace.
#include "Design/CustomPageTemplateSelector.h"
#include "Design/PageTemplates.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorPrestashopController.h"
#include "Inspectors/InspectorStoreController.h"
#include "Inspectors/InspectorStoreLayoutController.h"
#include "Platform/ColorPopover.h"
#include "StoreModules/ModulePrestashop.h"
#include "StoreModules/ModuleStore.h"
#include "RecordingModule.h"
#include "support/RecordingWorkspace.h"
#include "support/Snapshot.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A shop whose categories the test decides.
class RecordingShop : public RecordingModule<ModuleStore> {
public:
    using RecordingModule::RecordingModule;
    // The inspector asks this to choose between the categories view and the no-categories view; a
    // test sets the field to false to get the shop without categories.
    bool storeHasCategory() const override { return hasCategories; }
    bool hasCategories = true;
};

using RecordingPrestashop = RecordingModule<ModulePrestashop>;

// Builds one grid page template per identifier, in the order given; a picker's selected index is
// the position in this list, so "PageGenericList" is index 1 of the categories pictures.
PageTemplateList shopPictures(const QStringList& identifiers)
{
    PageTemplateList list;
    for (const QString& identifier : identifiers)
        list << PageTemplates::pageLayoutGrid(identifier);
    return list;
}

// The pictures the dispatch offers on each page (made once the application exists).
const PageTemplateList& categoryLayouts()
{
    // A function-local static is built on the first call, so the templates are made only after the
    // application exists, and every test compares against the same list.
    static const PageTemplateList list = shopPictures({"PageGenericGrid", "PageGenericList"});
    return list;
}
const PageTemplateList& productLayouts()
{
    // Four pictures for the products page: index 2 is "PageStoreListWithHeader" and index 3 is
    // "PageGenericSlide", which the layout tests rely on.
    static const PageTemplateList list =
        shopPictures({"PageGenericGrid", "PageGenericList", "PageStoreListWithHeader", "PageGenericSlide"});
    return list;
}
const PageTemplateList& productPages()
{
    // The product detail pictures, used both as the detail picker's list and, in load, as the
    // first list for page 2; index 1 is the fullscreen picture and index 2 the half page.
    static const PageTemplateList list =
        shopPictures({"SlideStoreProduct_1", "SlideStoreProductFullscreen", "SlideStoreProductHalfPage"});
    return list;
}

// The user's choice in a pop-up: the item with that text, and its action.
void chooseText(QComboBox* popup, const QString& text)
{
    const int index = popup->findText(text);
    // findText gives -1 when no item has the text; the assertion ends this helper (not the calling
    // test) and prints the missing text.
    ASSERT_GE(index, 0) << text.toStdString();
    popup->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, and the inspectors react only to activated, so the
    // helper emits it as a user's click would.
    Q_EMIT popup->activated(index);
}

// The workspace and the shop append to the same log, so their calls can be compared in order; log
// is declared first because both take it by reference at construction.
struct ShopSettings : ::testing::Test {
    QStringList log;
    RecordingWorkspace workspace{log};
    InspectorStoreController inspector;
    RecordingShop shop{log};
};

// The currency pop-up holds twelve codes in alphabetical order, and it is filled before any module
// is set.
TEST_F(ShopSettings, CurrencyShownAsDollarsIsStoredOnlyOnceChosen)
{
    QStringList codes;
    for (int i = 0; i < inspector.popUpCurrency()->count(); ++i)
        codes << inspector.popUpCurrency()->itemText(i);
    EXPECT_EQ(codes, QStringList({"AUD", "BRL", "CHF", "CNY", "EUR", "GBP", "JPY", "KRW", "MXN", "RUB", "TRY", "USD"}));

    inspector.setStore(&shop);
    EXPECT_EQ(inspector.popUpCurrency()->currentText(), "USD");
    // A module with no stored code is shown as USD, but the settings stay empty until the user
    // picks a currency.
    EXPECT_FALSE(shop.settings().contains("CurrencyCode")) << "showing dollars stores nothing";

    chooseText(inspector.popUpCurrency(), "JPY");
    EXPECT_EQ(shop.currencyCode(), "JPY");
    EXPECT_EQ(shop.settings().value("CurrencyCode"), "JPY");

    // The column built again for another shop, then for this one.
    RecordingShop other(log);
    // A fresh shop shows USD and the first shop shows its stored JPY again, so setStore reselects
    // from each module's own code rather than keeping the last choice.
    inspector.setStore(&other);
    EXPECT_EQ(inspector.popUpCurrency()->currentText(), "USD");
    inspector.setStore(&shop);
    EXPECT_EQ(inspector.popUpCurrency()->currentText(), "JPY");

    // A code the table lacks selects nothing and changes nothing.
    other.setCurrencyCode("XYZ");
    inspector.setStore(&other);
    // "XYZ" has no item, so the selection is -1 (nothing) and the module keeps its code; an empty
    // log means neither a module refresh nor a workspace call was made.
    EXPECT_EQ(inspector.popUpCurrency()->currentIndex(), -1);
    EXPECT_EQ(other.currencyCode(), "XYZ");
    EXPECT_TRUE(log.isEmpty()) << "nothing redraws";
}

TEST_F(ShopSettings, DeliveryModeIsTheItemsIndex)
{
    // The stored delivery mode is the chosen item's index: choosing item 1 stores 1, and loading
    // the shop again selects item 1.
    ASSERT_EQ(inspector.popUpDelivery()->count(), 3);
    inspector.setStore(&shop);
    EXPECT_EQ(inspector.popUpDelivery()->currentIndex(), 0);
    chooseText(inspector.popUpDelivery(), inspector.popUpDelivery()->itemText(1));
    EXPECT_EQ(shop.defaultStoreDelivery(), 1);
    inspector.setStore(&shop);
    EXPECT_EQ(inspector.popUpDelivery()->currentIndex(), 1);

    // A mode past the items shows none; a module of another kind is no shop.
    shop.setDefaultStoreDelivery(7);
    inspector.setStore(&shop);
    // A stored mode of 7 is past the three items, so no item is selected.
    EXPECT_EQ(inspector.popUpDelivery()->currentIndex(), -1);
    RecordingPrestashop prestashop(log);
    inspector.setStore(&prestashop);
    // A Prestashop module is not taken as a shop: module() is null, and choices made afterwards in
    // either pop-up reach no module, so the Prestashop currency stays USD.
    EXPECT_EQ(inspector.module(), nullptr);
    chooseText(inspector.popUpDelivery(), inspector.popUpDelivery()->itemText(2));
    chooseText(inspector.popUpCurrency(), "EUR");
    EXPECT_EQ(prestashop.currencyCode(), "USD");
    EXPECT_TRUE(log.isEmpty()) << "nothing redraws";
}

struct ShopLayout : ::testing::Test {
    QStringList log;
    RecordingWorkspace workspace{log};
    InspectorStoreLayoutController inspector;
    RecordingShop shop{log};

    // Page 0 gets the categories pictures, page 1 the products pictures and any other page the
    // detail pictures; the detail picker always gets the detail pictures, and the fixture's shop
    // is used unless another module is given.
    void load(qint32 page, OneModule* module = nullptr)
    {
        if (!module)
            module = &shop;
        inspector.setStore(module, page == 0 ? categoryLayouts() : page == 1 ? productLayouts() : productPages(),
                           productPages(), page);
    }
};

TEST_F(ShopLayout, PicturesShowTheModulesPagesAndStoreTheChoiceByPageAndPicker)
{
    shop.setMainPageIdentifier("PageGenericList");
    shop.setSecondPageIdentifier("PageGenericSlide");
    shop.setDetailPageIdentifier("SlideStoreProductFullscreen");
    load(0);
    // Each page's picker selects the module's identifier for that page: "PageGenericList" is index
    // 1 on page 0, and "PageGenericSlide" is index 3 on page 1.
    EXPECT_EQ(inspector.categoriesLayout()->selectedIndex(), 1);
    load(1);
    EXPECT_EQ(inspector.categoriesLayout()->selectedIndex(), 3);
    load(2);
    EXPECT_EQ(inspector.detailLayout()->pageTemplates(), productPages());
    EXPECT_EQ(inspector.detailLayout()->selectedIndex(), 1);
    shop.setSecondPageIdentifier("PageSomethingElse");
    load(1);
    // An identifier missing from the list falls back to index 0, and loading alone records nothing
    // in the log.
    EXPECT_EQ(inspector.categoriesLayout()->selectedIndex(), 0) << "no match: the first picture";
    EXPECT_TRUE(log.isEmpty());

    // Each row is a page, which picker is used, the index chosen and the call expected first; for
    // example page 1, index 2 picks productLayouts()[2], which is stored through
    // setPageTemplateSecond as "PageStoreListWithHeader".
    const struct {
        qint32 page;
        bool detailPicker;
        qint64 index;
        QString stored;
    } rows[] = {
        {0, false, 0, "setPageTemplate PageGenericGrid"},
        {1, false, 2, "setPageTemplateSecond PageStoreListWithHeader"},
        {2, true, 2, "setPageTemplateDetail SlideStoreProductHalfPage"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        load(row.page);
        // Cleared after loading so only the calls caused by the choice are compared.
        log.clear();
        inspector.templateSelector(row.detailPicker ? inspector.detailLayout() : inspector.categoriesLayout(), row.index);
        // A picture choice always gives three calls in this order: the page's template setter,
        // restartDataManager on the module, then refreshDisplayNewPage on the workspace.
        EXPECT_EQ(log, QStringList({row.stored, "restartDataManager", "workspace refreshDisplayNewPage"}));
    }

    // Outside the pictures, or from a picker of someone else's: no choice.
    log.clear();
    CustomPageTemplateSelector stranger;
    // The loop left page 2 loaded, where the categories picker holds the three detail pictures, so
    // index 3 is past the end; -1 and a selector the inspector does not own are also ignored.
    inspector.templateSelector(inspector.categoriesLayout(), 3);
    inspector.templateSelector(inspector.detailLayout(), -1);
    inspector.templateSelector(&stranger, 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ShopLayout, EachControlStoresIntoThePropertyOfItsPage)
{
    // slide makes an action that sets the named slider; mode makes an action that chooses a title
    // in the detail or the categories image-mode pop-up.
    const auto slide = [](InspectorStoreLayoutController::Slider which, int value) {
        return [which, value](InspectorStoreLayoutController& i) { i.slider(which)->setValue(value); };
    };
    const auto mode = [](bool detail, const QString& title) {
        return [detail, title](InspectorStoreLayoutController& i) {
            chooseText(detail ? i.detailImageMode() : i.categoriesImageMode(), title);
        };
    };
    using I = InspectorStoreLayoutController;
    // Each row gives the page, the action, the getter with its expected value, and optionally a
    // getter on the other page with the default it must keep (image mode 2, overlay white 0,
    // overlay alpha 122).
    const struct {
        const char* name;
        qint32 page;
        std::function<void(I&)> act;
        std::function<QVariant(const ModuleStore&)> stored;
        QVariant expected;
        // A property of the other page that must keep its default.
        std::function<QVariant(const ModuleStore&)> untouched;
        QVariant untouchedValue;
    } rows[] = {
        {"categories image mode", 0, mode(false, "Fill"), [](auto& s) { return s.categoriesImageMode(); }, 3,
         [](auto& s) { return s.productsImageMode(); }, 2},
        {"products image mode", 1, mode(false, "Original size"), [](auto& s) { return s.productsImageMode(); }, 0,
         [](auto& s) { return s.categoriesImageMode(); }, 2},
        {"categories overlay white", 0, slide(I::OverlayWhite, 200),
         [](auto& s) { return s.categoriesCellOverlayWhite(); }, 200,
         [](auto& s) { return s.productsCellOverlayWhite(); }, 0},
        {"products overlay alpha", 1, slide(I::OverlayAlpha, 40), [](auto& s) { return s.productsCellOverlayAlpha(); },
         40, [](auto& s) { return s.categoriesCellOverlayAlpha(); }, 122},
        {"names hidden from the products page", 1, [](I& i) { i.cellTextHiddenCheckbox()->click(); },
         [](auto& s) { return s.categoriesCellTextHidden(); }, 1, {}, {}},
        {"product image mode", 2, mode(true, "Original size"), [](auto& s) { return s.detailImageMode(); }, 0,
         [](auto& s) { return s.categoriesImageMode(); }, 2},
        {"button border", 2, [](I& i) { i.storeButtonBorder()->click(); },
         [](auto& s) { return s.storeButtonBorder(); }, true, {}, {}},
        {"bottom margin", 2, slide(I::MarginBottom, 30), [](auto& s) { return s.storeButtonMarginBottom(); }, 30, {}, {}},
        {"horizontal inset", 2, slide(I::MarginH, 12), [](auto& s) { return s.storeButtonMarginH(); }, 12, {}, {}},
        {"vertical inset", 2, slide(I::MarginV, 6), [](auto& s) { return s.storeButtonMarginV(); }, 6, {}, {}},
    };
    // Each row uses a fresh shop with its own log, so untouched values still hold their defaults
    // and each control must cause exactly one module refresh.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList moduleLog;
        RecordingShop fresh(moduleLog);
        load(row.page, &fresh);
        row.act(inspector);
        EXPECT_EQ(row.stored(fresh), row.expected);
        if (row.untouched)
            EXPECT_EQ(row.untouched(fresh), row.untouchedValue);
        EXPECT_EQ(moduleLog, QStringList({"refresh"}));
    }
    // The fresh shops log elsewhere, so this log only records workspace calls, and none of these
    // controls makes any.
    EXPECT_TRUE(log.isEmpty()) << "no control but a picture or a page rebuilds the column";
}

TEST_F(ShopLayout, SliderLabelShowsTheValueBeforeThePageRedraws)
{
    // The label shows the stored 40 as text, not a value clamped to the slider's range.
    shop.setStoreButtonCorner(40); // past the slider's range
    load(2);
    EXPECT_EQ(inspector.sliderLabel(InspectorStoreLayoutController::Corner)->text(), "40");
    QString labelAtRefresh;
    // The hook reads the label at the moment the module refreshes, which proves the label is
    // updated first.
    shop.onRefresh = [&] { labelAtRefresh = inspector.sliderLabel(InspectorStoreLayoutController::Corner)->text(); };
    inspector.slider(InspectorStoreLayoutController::Corner)->setValue(8);
    EXPECT_EQ(shop.storeButtonCorner(), 8);
    EXPECT_EQ(labelAtRefresh, "8");
    EXPECT_EQ(log, QStringList({"refresh"}));
}

TEST_F(ShopLayout, WellsEditTheColourOfThePageShown)
{
    shop.setCategoriesCellBGColor(Qt::yellow);
    shop.setProductsCellBGColor(Qt::cyan);
    shop.setStoreButtonBorderColor(Qt::darkRed);
    // The popover is one shared instance, reused by every well in turn.
    ColorPopover* popover = ColorPopover::shared();
    using I = InspectorStoreLayoutController;
    const struct {
        qint32 page;
        I::Well well;
        QColor shownFirst;
        std::function<QColor()> stored;
    } rows[] = {
        {0, I::CellBG, Qt::yellow, [&] { return shop.categoriesCellBGColor(); }},
        {1, I::CellBG, Qt::cyan, [&] { return shop.productsCellBGColor(); }},
        {0, I::PageBG, {}, [&] { return shop.categoriesPageBGColor(); }},
        {1, I::CellText, {}, [&] { return shop.productsCellTextColor(); }},
        {2, I::DetailBG, {}, [&] { return shop.backgroundColor(); }},
        {2, I::DetailText, {}, [&] { return shop.textColor(); }},
        {2, I::DetailImageBG, {}, [&] { return shop.imageColor(); }},
        {2, I::ButtonText, {}, [&] { return shop.storeButtonTextColor(); }},
        {2, I::ButtonBG, {}, [&] { return shop.storeButtonBGColor(); }},
        {2, I::ButtonBorder, Qt::darkRed, [&] { return shop.storeButtonBorderColor(); }},
    };
    // Each row raises the green by 20, so every picked colour differs from the one before: (200,
    // 20, 60) for the first row up to (200, 200, 60) for the tenth.
    int hue = 0;
    for (const auto& row : rows) {
        // Well and page are folded into one number so a failure names its row.
        SCOPED_TRACE(int(row.well) * 10 + row.page);
        load(row.page);
        log.clear();
        QTest::mouseClick(inspector.well(row.well), Qt::LeftButton);
        ASSERT_TRUE(popover->isVisible());
        // Only rows with a colour set beforehand check the popover's opening colour; the others
        // would open with the module's default.
        if (row.shownFirst.isValid())
            EXPECT_EQ(popover->color(), row.shownFirst) << "opens with the page's colour";
        const QColor picked(200, hue += 20, 60);
        popover->setColor(picked);
        // Hiding the popover ends the edit; by then the colour is stored in the page's own
        // property and a single refresh has been made.
        popover->hide();
        EXPECT_EQ(row.stored(), picked);
        EXPECT_EQ(log, QStringList({"refresh"}));
    }
    // The products' colour stayed when the categories' changed.
    EXPECT_NE(shop.productsCellBGColor(), shop.categoriesCellBGColor());
}

TEST_F(ShopLayout, PagesAndTheShopWithoutCategories)
{
    shop.hasCategories = false;
    shop.setCategoriesCellOverlayWhite(90);
    load(0);
    EXPECT_EQ(inspector.currentContentView(), inspector.noCategoriesView());
    // The column's height is 40 plus the height of the content view shown.
    EXPECT_EQ(inspector.view()->height(), 40 + inspector.noCategoriesView()->height());
    EXPECT_EQ(inspector.slider(InspectorStoreLayoutController::OverlayWhite)->value(), 90)
        << "the hidden controls still hold the categories' values";
    saveSnapshot(inspector.view(), "shop-layout-no-category.png");
    load(1);
    EXPECT_EQ(inspector.currentContentView(), inspector.categoriesView());
    EXPECT_TRUE(inspector.segmentButton(1)->isChecked());

    // A segment goes through the workspace, which loads the page again; until then nothing switches.
    QTest::mouseClick(inspector.segmentButton(2), Qt::LeftButton);
    // The segment click only asks the workspace to select page 2 and redraw; the content view and
    // indexPage change only when the page is loaded again.
    EXPECT_EQ(log, QStringList({"workspace setSelectedPage 2", "workspace refreshDisplayNewPage"}));
    EXPECT_EQ(inspector.currentContentView(), inspector.categoriesView());
    EXPECT_EQ(inspector.indexPage(), 1);
    load(2);
    EXPECT_EQ(inspector.currentContentView(), inspector.detailView());
    EXPECT_FALSE(inspector.categoriesView()->isVisibleTo(inspector.view()));
}

TEST_F(ShopLayout, PrestashopGetsOnlyTheControlsOfTheSettingsItKeeps)
{
    RecordingPrestashop prestashop(log);
    load(0, &prestashop);
    // A Prestashop module shows the categories view whatever storeHasCategory would say, and gets
    // only some of the controls.
    EXPECT_EQ(inspector.currentContentView(), inspector.categoriesView()) << "always a shop with categories";
    EXPECT_FALSE(inspector.categoriesImageMode()->isEnabled());
    EXPECT_FALSE(inspector.cellTextHiddenCheckbox()->isEnabled());
    EXPECT_TRUE(inspector.well(InspectorStoreLayoutController::CellBG)->isEnabled());
    EXPECT_TRUE(inspector.slider(InspectorStoreLayoutController::OverlayAlpha)->isEnabled());
    inspector.slider(InspectorStoreLayoutController::OverlayAlpha)->setValue(10);
    EXPECT_EQ(prestashop.categoriesCellOverlayAlpha(), 10);
    inspector.templateSelector(inspector.categoriesLayout(), 1);
    // The Prestashop module logs to the fixture's log: one refresh for the slider, then the same
    // three calls as a shop for a picture choice.
    EXPECT_EQ(log, QStringList({"refresh", "setPageTemplate PageGenericList", "restartDataManager",
                                "workspace refreshDisplayNewPage"}));

    // Page 2 loaded with an empty categories list and a one-picture detail list: the listed detail
    // controls are disabled, while the button background well stays enabled.
    inspector.setStore(&prestashop, {}, shopPictures({"SlidePageCatalogCategory_1"}), 2);
    for (QWidget* control : std::initializer_list<QWidget*>{
             inspector.detailLayout(), inspector.detailImageMode(), inspector.storeButtonBorder(),
             inspector.well(InspectorStoreLayoutController::ButtonBorder),
             inspector.slider(InspectorStoreLayoutController::MarginBottom),
             inspector.slider(InspectorStoreLayoutController::Corner)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(inspector.well(InspectorStoreLayoutController::ButtonBG)->isEnabled());

    // The shop's own module gets them back.
    load(2);
    EXPECT_TRUE(inspector.slider(InspectorStoreLayoutController::Corner)->isEnabled());
    EXPECT_TRUE(inspector.detailLayout()->isEnabled());
}

// Real Prestashop modules with no recording; bare is never given a URL or a key.
struct Prestashop : ::testing::Test {
    InspectorPrestashopController inspector;
    ModulePrestashop shop;
    ModulePrestashop bare;

    void type(QLineEdit* field, const QString& text)
    {
        // Selecting all first makes the typed text replace the field's text, and Return confirms
        // it to the module.
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST_F(Prestashop, FieldsStoreWhatIsTypedAndTheKeyIsMasked)
{
    shop.setStoreURL("shop.example.test");
    shop.setSecretKey("K3Y");
    inspector.setPrestashop(&shop);
    EXPECT_EQ(inspector.storeURLField()->text(), "shop.example.test");
    EXPECT_EQ(inspector.secretKeyField()->text(), "K3Y");
    EXPECT_EQ(inspector.secretKeyField()->echoMode(), QLineEdit::Password);

    type(inspector.storeURLField(), " http://other.test/shop ");
    // The URL is stored exactly as typed, spaces included.
    EXPECT_EQ(shop.storeURL(), " http://other.test/shop ") << "as typed, untrimmed";
    type(inspector.secretKeyField(), "NEWKEY");
    EXPECT_EQ(shop.secretKey(), "NEWKEY");
    inspector.storeURLField()->clear();
    QTest::keyClick(inspector.storeURLField(), Qt::Key_Return);
    EXPECT_TRUE(shop.storeURL().isEmpty());
    // An emptied field stores an empty but not null string, and it is written into the settings as
    // "StoreURL".
    EXPECT_FALSE(shop.storeURL().isNull());
    EXPECT_EQ(shop.settings().value("StoreURL"), "") << "the empty text is stored";
}

TEST_F(Prestashop, AModuleWithoutAValueLeavesTheFieldsText)
{
    shop.setStoreURL("shop.example.test");
    shop.setSecretKey("K3Y");
    inspector.setPrestashop(&shop);
    // Switching to a module with no values leaves the previous module's text in the fields.
    inspector.setPrestashop(&bare);
    EXPECT_EQ(inspector.storeURLField()->text(), "shop.example.test");
    EXPECT_TRUE(bare.storeURL().isNull()) << "not stored until the field is confirmed";
    EXPECT_FALSE(bare.settings().contains("StoreURL"));
    QTest::keyClick(inspector.storeURLField(), Qt::Key_Return);
    // Confirming the leftover text stores it in the new module; the key field was not confirmed,
    // so its key stays null.
    EXPECT_EQ(bare.storeURL(), "shop.example.test");
    EXPECT_TRUE(bare.secretKey().isNull());
}

} // namespace
