/*
 * Edits the list menu's title and its number of rows from the page's root. setItem() finds the
 * "MenuList" child and fills both fields, and each field's action writes back. A new title goes to
 * the menu and to the screen's header, then redraws the preview; the row count is clamped, shown
 * back in the field, and the menu redrawn.
 */
#include "Design/MenuListLayoutController.h"

#include "Canvas/iOSSimpleView.h"
#include "Design/MenuInspectorControls.h"
#include "Inspectors/InspectorLayout.h"
#include "Menus/iOSMenuList.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QLineEdit>

MenuListLayoutController::MenuListLayoutController()
{
    // The layout "MenuListLayout": the title, then the number of rows.
    m_oView = InspectorLayout::body(104);
    m_oView->setObjectName(QStringLiteral("MenuListLayout"));
    m_oTitle = InspectorLayout::field(Localized(QStringLiteral("MENU_LAYOUT_TITLE")), 10, m_oView);
    m_oTitle->setObjectName(QStringLiteral("Title"));
    InspectorLayout::label(Localized(QStringLiteral("MENU_LIST_ROWS")), QRect(16, 74, 170, 20), m_oView);
    m_oNumberOfRows = InspectorLayout::textField(QRect(194, 72, 50, 24), m_oView);
    m_oNumberOfRows->setObjectName(QStringLiteral("Rows"));
    InspectorLayout::onTextAction(m_oTitle, [this] { changeTitle(); });
    InspectorLayout::onTextAction(m_oNumberOfRows, [this] { changeNumberOfRows(); });

    // Registered here so that sharedController() can return this instance.
    InspectorLayout::shared<MenuListLayoutController>() = this;
}

MenuListLayoutController::~MenuListLayoutController()
{
    delete m_oView;
}

MenuListLayoutController* MenuListLayoutController::sharedController()
{
    return InspectorLayout::sharedController<MenuListLayoutController>();
}

QWidget* MenuListLayoutController::view() const
{
    return m_oView;
}

void MenuListLayoutController::setItem(iOSView* item)
{
    m_menuView = dynamic_cast<iOSSimpleView*>(item);
    iOSSimpleView* screen = m_menuView.get();
    // No page, or a page whose "MenuList" child is not a list menu, leaves m_menuList null.
    m_menuList = screen ? dynamic_cast<iOSMenuList*>(screen->viewWithIdentifier(QStringLiteral("MenuList"))) : nullptr;
    iOSMenuList* menu = m_menuList.get();
    m_oTitle->setText(MenuInspectorControls::menuTitle(screen, menu ? menu->title() : QString(),
                                                       [menu](const QString& title) {
                                                           if (menu)
                                                               menu->setTitle(title);
                                                       }));
    // Without a menu the field shows 0.
    m_oNumberOfRows->setText(QString::number(menu ? menu->nbRows() : 0));
}

void MenuListLayoutController::changeTitle()
{
    // The menu module keeps its own title.
    const QString title = InspectorLayout::typedText(m_oTitle);
    if (iOSMenuList* menu = m_menuList.get())
        menu->setTitle(title);
    if (iOSSimpleView* screen = m_menuView.get()) {
        screen->setHeaderTitle(title);
        screen->refresh();
    }
    // The preview's bar shows the title once the page is laid out again.
    MenuInspectorControls::refreshPreview();
}

void MenuListLayoutController::changeNumberOfRows()
{
    // At least one row: none showed an empty menu, and the saved 0 came back as 6.
    const qint32 rows = std::clamp(MenuInspectorControls::integerOf(m_oNumberOfRows), 1, maximumRows);
    // For example, "0" or "abc" reads 0 and is kept as 1, while "3x" reads 3; the field then shows
    // the number kept.
    m_oNumberOfRows->setText(QString::number(rows));
    if (iOSMenuList* menu = m_menuList.get()) {
        menu->setNbRows(rows);
        menu->refresh();
    }
}
