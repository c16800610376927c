/*
 * Builds the layout inspector of the buttons menu and writes each edit into the iOSMenuButtons
 * found on the selected page. setItem() finds the page and its "MenuButtons" view, then loads
 * every control, with the sliders' signals blocked, and shows or hides the warning about buttons
 * that do not fit. Each change goes through apply(), which sets one property and redraws the menu,
 * and does nothing when there is no menu. Each margin has a slider and a text field, which
 * MenuInspectorControls::slid and typed keep in step.
 */
#include "Design/MenuButtonsLayoutController.h"

#include "App/OneModule.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/MenuInspectorControls.h"
#include "Inspectors/InspectorLayout.h"
#include "Menus/iOSMenuButtons.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

// The paging cells, each with its tag.
constexpr std::pair<int, const char*> kPaging[] = {
    {0, "MENU_BUTTONS_PAGING_NONE"}, {1, "MENU_BUTTONS_PAGING_HORIZONTAL"}, {2, "MENU_BUTTONS_PAGING_VERTICAL"}};

}

MenuButtonsLayoutController::MenuButtonsLayoutController()
{
    // The layout "MenuButtonsLayout": title, alignment, rows and columns, the
    // three margins, paging.
    m_oView = InspectorLayout::body(442);
    m_oView->setObjectName(QStringLiteral("MenuButtonsLayout"));
    m_oTitle = InspectorLayout::field(Localized(QStringLiteral("MENU_LAYOUT_TITLE")), 10, m_oView);
    m_oTitle->setObjectName(QStringLiteral("Title"));

    InspectorLayout::label(Localized(QStringLiteral("MENU_BUTTONS_ALIGN")), QRect(16, 76, 100, 20), m_oView);
    // Tag 0 is top and tag 1 is bottom; changeVerticalAlign reads these values back and setItem
    // selects them.
    m_oButtonsVerticalAlign = InspectorLayout::popup(QRect(124, 72, 120, 26), m_oView, QStringLiteral("VerticalAlign"));
    m_oButtonsVerticalAlign->addItem(Localized(QStringLiteral("MENU_BUTTONS_ALIGN_TOP")), qint64(0));
    m_oButtonsVerticalAlign->addItem(Localized(QStringLiteral("MENU_BUTTONS_ALIGN_BOTTOM")), qint64(1));

    InspectorLayout::label(Localized(QStringLiteral("MENU_BUTTONS_ROWS")), QRect(16, 112, 50, 20), m_oView);
    m_oTextRows = InspectorLayout::textField(QRect(70, 110, 50, 24), m_oView);
    m_oTextRows->setObjectName(QStringLiteral("Rows"));
    InspectorLayout::label(Localized(QStringLiteral("MENU_BUTTONS_COLUMNS")), QRect(134, 112, 60, 20), m_oView);
    m_oTextColumns = InspectorLayout::textField(QRect(194, 110, 50, 24), m_oView);
    m_oTextColumns->setObjectName(QStringLiteral("Columns"));
    // Hidden until showLeftOut finds more active buttons than rows times columns.
    m_oLeftOut = InspectorLayout::info(QString(), QRect(16, 138, 228, 28), m_oView);
    m_oLeftOut->setObjectName(QStringLiteral("LeftOut"));
    m_oLeftOut->hide();

    // Each entry names the members it fills, so one loop builds all three pairs of slider and
    // field.
    struct Margin {
        const char* caption;
        const char* name;
        QSlider** slider;
        QLineEdit** field;
    };
    const Margin margins[] = {
        {"MENU_BUTTONS_MARGIN_TOP", "MarginTop", &m_oMenuMarginTop, &m_oTextMenuMarginTop},
        {"MENU_BUTTONS_MARGIN_LEFT", "MarginLeft", &m_oMenuMarginLeft, &m_oTextMenuMarginLeft},
        {"MENU_BUTTONS_MARGIN_BUTTON", "ButtonMargin", &m_oButtonMargin, &m_oTextMargin},
    };
    // The rows start at 180 and step by 56: top margin at 180, left at 236, button margin at 292,
    // and paging after them at 348.
    int y = 180;
    for (const Margin& margin : margins) {
        InspectorLayout::label(Localized(QLatin1String(margin.caption)), QRect(16, y, 228, 20), m_oView);
        auto* slider = new QSlider(Qt::Horizontal, m_oView);
        slider->setObjectName(QLatin1String(margin.name) + QStringLiteral("Slider"));
        // All three margin sliders run from 0 to 100.
        slider->setRange(0, 100);
        slider->setGeometry(16, y + 24, 170, 24);
        *margin.slider = slider;
        *margin.field = InspectorLayout::textField(QRect(194, y + 24, 50, 24), m_oView);
        (*margin.field)->setObjectName(QLatin1String(margin.name) + QStringLiteral("Field"));
        y += 56;
    }

    InspectorLayout::label(Localized(QStringLiteral("MENU_BUTTONS_PAGING")), QRect(16, y, 228, 20), m_oView);
    // Each cell's tag is its id in the group, so checkedId() and button() work in paging values
    // directly.
    m_oMenuPaging = new QButtonGroup(m_oView);
    for (size_t i = 0; i < std::size(kPaging); ++i) {
        auto* cell = new QRadioButton(Localized(QLatin1String(kPaging[i].second)), m_oView);
        // The cells sit 22 apart under the caption: with y at 348 they are at 370, 392 and 414.
        cell->setGeometry(16, y + 22 + int(i) * 22, 228, 20);
        m_oMenuPaging->addButton(cell, kPaging[i].first);
    }

    InspectorLayout::onTextAction(m_oTitle, [this] { changeTitle(); });
    InspectorLayout::onTextAction(m_oTextRows, [this] { changeButtonsRows(); });
    InspectorLayout::onTextAction(m_oTextColumns, [this] { changeButtonsColumns(); });
    InspectorLayout::onTextAction(m_oTextMenuMarginTop, [this] { changeTextMenuMarginTop(); });
    InspectorLayout::onTextAction(m_oTextMenuMarginLeft, [this] { changeTextMenuMarginLeft(); });
    InspectorLayout::onTextAction(m_oTextMargin, [this] { changeTextButtonMargin(); });
    // Filling and typed numbers set the sliders with their signals blocked:
    // only the user's moves act.
    QObject::connect(m_oMenuMarginTop, &QSlider::valueChanged, this, [this] { changeMenuMarginTop(); });
    QObject::connect(m_oMenuMarginLeft, &QSlider::valueChanged, this, [this] { changeMenuMarginLeft(); });
    QObject::connect(m_oButtonMargin, &QSlider::valueChanged, this, [this] { changeButtonMargin(); });
    QObject::connect(m_oButtonsVerticalAlign, &QComboBox::activated, this, [this] { changeVerticalAlign(); });
    QObject::connect(m_oMenuPaging, &QButtonGroup::idClicked, this, [this] { changeMenuPaging(); });

    // Registered here, so sharedController() returns this instance while it lives.
    InspectorLayout::shared<MenuButtonsLayoutController>() = this;
}

MenuButtonsLayoutController::~MenuButtonsLayoutController()
{
    // Deleting the body also deletes every control and the button group made as its children.
    delete m_oView;
}

MenuButtonsLayoutController* MenuButtonsLayoutController::sharedController()
{
    return InspectorLayout::sharedController<MenuButtonsLayoutController>();
}

QWidget* MenuButtonsLayoutController::view() const
{
    return m_oView;
}

void MenuButtonsLayoutController::setItem(iOSView* item)
{
    // A selection that is not an iOSSimpleView leaves both the page and the menu empty, and the
    // controls then show zeros.
    m_currentItem = dynamic_cast<iOSSimpleView*>(item);
    iOSSimpleView* screen = m_currentItem.get();
    // A view with that identifier that is not an iOSMenuButtons counts as no menu.
    m_menuButtons = screen ? dynamic_cast<iOSMenuButtons*>(screen->viewWithIdentifier(QStringLiteral("MenuButtons"))) : nullptr;
    iOSMenuButtons* menu = m_menuButtons.get();

    // Read before menuTitle is called, so the page is redrawn below only when that call changed
    // its bar title.
    const QString header = screen ? screen->headerTitle() : QString();
    m_oTitle->setText(MenuInspectorControls::menuTitle(screen, menu ? menu->title() : QString(),
                                                       [menu](const QString& title) {
                                                           if (menu)
                                                               menu->setTitle(title);
                                                       }));
    // A title given to the page's bar here shows at once, not only when the
    // page is drawn again.
    if (screen && screen->headerTitle() != header)
        screen->refresh();
    // With no menu, the popup selects tag 0 and every number shows 0.
    InspectorLayout::selectTag(m_oButtonsVerticalAlign, menu ? menu->verticalAlignment() : 0);
    m_oTextRows->setText(QString::number(menu ? menu->buttonRows() : 0));
    m_oTextColumns->setText(QString::number(menu ? menu->buttonColumns() : 0));
    const std::tuple<QSlider*, QLineEdit*, qint32> margins[] = {
        {m_oMenuMarginTop, m_oTextMenuMarginTop, menu ? menu->menuMarginTopBottom() : 0},
        {m_oMenuMarginLeft, m_oTextMenuMarginLeft, menu ? menu->menuMarginLeftRight() : 0},
        {m_oButtonMargin, m_oTextMargin, menu ? menu->buttonMargin() : 0},
    };
    for (const auto& [slider, field, value] : margins) {
        // The blocker ends with each pass, so it covers only that slider's setValue.
        const QSignalBlocker quiet(slider);
        slider->setValue(value);
        field->setText(QString::number(value));
    }
    showLeftOut();
    const qint32 paging = menu ? menu->menuPaging() : 0;
    // Paging 2 checks the vertical cell; a value such as 5 has no cell.
    if (QAbstractButton* cell = m_oMenuPaging->button(paging)) {
        cell->setChecked(true);
    } else if (QAbstractButton* checked = m_oMenuPaging->checkedButton()) {
        // A value without a cell: none is shown chosen.
        m_oMenuPaging->setExclusive(false);
        checked->setChecked(false);
        m_oMenuPaging->setExclusive(true);
    }
}

// Sets the value through the member pointer, then redraws the menu. With no menu found, the edit
// is dropped, though the control keeps what was entered.
void MenuButtonsLayoutController::apply(void (iOSMenuButtons::*set)(qint32), qint32 value)
{
    if (iOSMenuButtons* menu = m_menuButtons.get()) {
        (menu->*set)(value);
        menu->refresh();
    }
}

void MenuButtonsLayoutController::changeTitle()
{
    // One typed title goes to the page's bar, the menu and the module.
    const QString title = InspectorLayout::typedText(m_oTitle);
    iOSSimpleView* screen = m_currentItem.get();
    if (screen)
        screen->setHeaderTitle(title);
    iOSMenuButtons* menu = m_menuButtons.get();
    if (menu)
        menu->setTitle(title);
    if (m_module)
        m_module->setTitle(title);
    // Both redraws come after all the setters, so page and menu each draw the new title once.
    if (screen)
        screen->refresh();
    if (menu)
        menu->refresh();
    // The preview draws the page's bar from the title when it lays the page
    // out: it is laid out again, or the old title stays until the next one.
    MenuInspectorControls::refreshPreview();
}

void MenuButtonsLayoutController::changeVerticalAlign()
{
    // The tag was stored as a qint64 in the constructor and is narrowed back here.
    apply(&iOSMenuButtons::setVerticalAlignment, qint32(m_oButtonsVerticalAlign->currentData().toLongLong()));
}

void MenuButtonsLayoutController::changeButtonsRows()
{
    // Typing 0 keeps 1, and anything above maximumRows keeps maximumRows; the field then shows the
    // number kept.
    const qint32 rows = std::clamp(MenuInspectorControls::integerOf(m_oTextRows), 1, maximumRows);
    m_oTextRows->setText(QString::number(rows));
    apply(&iOSMenuButtons::setButtonRows, rows);
    showLeftOut();
}

void MenuButtonsLayoutController::changeButtonsColumns()
{
    // The grid divides its width by the columns: fewer than one never reaches it.
    const qint32 columns = std::max(MenuInspectorControls::integerOf(m_oTextColumns), 1);
    // The field is rewritten, so a typed -3 reads 1 afterwards.
    m_oTextColumns->setText(QString::number(columns));
    apply(&iOSMenuButtons::setButtonColumns, columns);
    showLeftOut();
}

void MenuButtonsLayoutController::showLeftOut()
{
    const iOSMenuButtons* menu = m_menuButtons.get();
    qint64 active = 0;
    if (menu) {
        // The grid's buttons: the modules after the splash screen and the menu.
        const OneModuleList modules = menu->modules();
        // Entries 0 and 1 are skipped; null or inactive modules add nothing.
        for (qsizetype i = 2; i < modules.size(); ++i)
            active += modules.at(i) && modules.at(i)->active();
    }
    // With 2 rows and 3 columns, 6 buttons fit; negative rows count as 0 and columns below 1 count
    // as 1, and the product is taken in 64 bits.
    const qint64 fit = menu ? qint64(std::max(menu->buttonRows(), 0)) * std::max(menu->buttonColumns(), 1) : 0;
    const bool leftOut = menu && active > fit;
    if (leftOut)
        m_oLeftOut->setText(Localized(QStringLiteral("MENU_BUTTONS_LEFT_OUT")).arg(fit).arg(active));
    // Without a menu nothing is counted, and the warning hides.
    m_oLeftOut->setVisible(leftOut);
}

void MenuButtonsLayoutController::changeMenuMarginTop()
{
    // A slider move and a typed number both end in the same setter; slid works from the slider,
    // typed from the field.
    apply(&iOSMenuButtons::setMenuMarginTopBottom, MenuInspectorControls::slid(m_oMenuMarginTop, m_oTextMenuMarginTop));
}

void MenuButtonsLayoutController::changeTextMenuMarginTop()
{
    apply(&iOSMenuButtons::setMenuMarginTopBottom, MenuInspectorControls::typed(m_oTextMenuMarginTop, m_oMenuMarginTop));
}

void MenuButtonsLayoutController::changeMenuMarginLeft()
{
    apply(&iOSMenuButtons::setMenuMarginLeftRight, MenuInspectorControls::slid(m_oMenuMarginLeft, m_oTextMenuMarginLeft));
}

void MenuButtonsLayoutController::changeTextMenuMarginLeft()
{
    apply(&iOSMenuButtons::setMenuMarginLeftRight, MenuInspectorControls::typed(m_oTextMenuMarginLeft, m_oMenuMarginLeft));
}

void MenuButtonsLayoutController::changeButtonMargin()
{
    apply(&iOSMenuButtons::setButtonMargin, MenuInspectorControls::slid(m_oButtonMargin, m_oTextMargin));
}

void MenuButtonsLayoutController::changeTextButtonMargin()
{
    apply(&iOSMenuButtons::setButtonMargin, MenuInspectorControls::typed(m_oTextMargin, m_oButtonMargin));
}

// Set without apply, so the menu is not redrawn; a click always leaves one cell checked, so the id
// is 0, 1 or 2.
void MenuButtonsLayoutController::changeMenuPaging()
{
    // Kept for the built app; the preview has no pages to turn.
    if (iOSMenuButtons* menu = m_menuButtons.get())
        menu->setMenuPaging(m_oMenuPaging->checkedId());
}
