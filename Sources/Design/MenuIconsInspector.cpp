/*
 * Builds and drives the "Icons & Colors" inspector for both menu kinds, set up by a Layout that
 * names the body, the menu's identifier in the page, the second switch's caption and the member
 * functions behind that switch. The constructor lays out the controls and wires each click to a
 * handler. setItem() finds the menu under the page and loads the controls, then rebuildRows()
 * makes one row per module and resizes the table and the body. Handlers write into the menu held
 * in m_menu and call its refresh(); this object answers the picture well as its delegate and data
 * source.
 */
#include "Design/MenuIconsInspector.h"

#include "App/TemplateManager.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/MenuButtonsIconsView.h"
#include "Design/MenuInspectorControls.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Menus/iOSMenuButtons.h"
#include "Menus/iOSMenuList.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// The menu-wide controls above the table.
constexpr int kTableTop = 250;

QCheckBox* checkBox(const QString& title, const QRect& frame, View* body, const QString& name)
{
    auto* box = new QCheckBox(title, body);
    box->setObjectName(name);
    box->setGeometry(frame);
    return box;
}

}

template <class Menu>
MenuIconsInspector<Menu>::MenuIconsInspector(const Layout& layout)
    : m_layout(layout)
{
    // The layout: the colour switch beside its well, the second switch, the
    // text colour, the default background, the customisation switch, then
    // the table, as tall as its rows.
    m_oView = InspectorLayout::body(kTableTop + 8);
    m_oView->setObjectName(QLatin1String(layout.name));
    m_oButtonColorActive = checkBox(Localized(QStringLiteral("MENU_ICONS_BUTTON_COLOR")), QRect(16, 12, 172, 24),
                                    m_oView, QStringLiteral("ButtonColorActive"));
    m_oButtonColor = new ColorButton(m_oView);
    m_oButtonColor->setObjectName(QStringLiteral("ButtonColorWell"));
    m_oButtonColor->setGeometry(192, 10, 52, 28);
    m_secondSwitch = checkBox(Localized(QLatin1String(layout.secondCaption)), QRect(16, 46, 228, 24), m_oView,
                              QStringLiteral("SecondSwitch"));
    m_oTextColor = MenuInspectorControls::colorRow(Localized(QStringLiteral("MENU_ICONS_TEXT_COLOR")), 78, m_oView,
                                                   QStringLiteral("TextColorWell"));
    // Through the Owner overload, this object becomes both the well's delegate and its data
    // source.
    m_oButtonDefaultBackground = MenuInspectorControls::pictureWell(
        Localized(QStringLiteral("MENU_ICONS_DEFAULT_BACKGROUND")), QRect(16, 138, 64, 64), m_oView,
        QStringLiteral("DefaultBackgroundWell"), this);
    MenuInspectorControls::dashWell(m_oButtonDefaultBackground);
    m_oButtonCustomize = checkBox(Localized(QStringLiteral("MENU_ICONS_CUSTOMIZE")), QRect(16, 214, 228, 24), m_oView,
                                  QStringLiteral("Customize"));
    // The table spans the inspector's 260 width and follows the body's width; its height is set
    // from its rows.
    m_oTableView = new View(QRectF(0, kTableTop, 260, 0));
    m_oTableView->setObjectName(QStringLiteral("ModulesTable"));
    m_oTableView->setAutoresizingMask(View::WidthSizable);
    m_oView->addSubview(m_oTableView);

    // Each connection has this as its context object, so Qt drops it when the inspector is
    // destroyed.
    QObject::connect(m_oButtonColorActive, &QCheckBox::clicked, this, [this] { clickButtonColorActive(); });
    QObject::connect(m_oButtonColor, &QPushButton::clicked, this, [this] { clickButtonColor(); });
    QObject::connect(m_secondSwitch, &QCheckBox::clicked, this, [this] { clickSecondSwitch(); });
    QObject::connect(m_oTextColor, &QPushButton::clicked, this, [this] { clickTextColor(); });
    QObject::connect(m_oButtonCustomize, &QCheckBox::clicked, this, [this] { clickButtonCustomize(); });
}

template <class Menu>
MenuIconsInspector<Menu>::~MenuIconsInspector()
{
    // The well is a subview of the body. It is touched only while the body still exists, which the
    // QPointer tells, and it loses its delegate and data source before the body is deleted.
    if (m_oView)
        MenuInspectorControls::releaseWell(m_oButtonDefaultBackground);
    delete m_oView;
}

template <class Menu>
QWidget* MenuIconsInspector<Menu>::view() const
{
    return m_oView;
}

template <class Menu>
void MenuIconsInspector<Menu>::setItem(iOSView* item)
{
    auto* screen = dynamic_cast<iOSSimpleView*>(item);
    m_currentItem = screen;
    // Without a page, m_menu and the controls keep what they last held.
    if (!screen)
        return;
    // The child found under the layout's identifier, for example "MenuList", must be of type Menu;
    // otherwise m_menu is null, the switches show off and the colours are invalid.
    m_menu = dynamic_cast<Menu*>(screen->viewWithIdentifier(QLatin1String(m_layout.identifier)));
    const Menu* menu = m_menu.get();
    const bool colored = menu && menu->enableButtonColor() != 0;
    m_oButtonColorActive->setChecked(colored);
    m_oButtonColor->setEnabled(colored);
    m_oButtonColor->setColor(menu ? menu->buttonColor() : QColor());
    // The second switch reads through the layout's member-function pointer, for example
    // enableButtonIcon for the list menu.
    m_secondSwitch->setChecked(menu && (menu->*m_layout.secondFlag)() != 0);
    m_oTextColor->setColor(menu ? menu->textColor() : QColor());
    const bool customized = menu && menu->enableCustomizeButtons() != 0;
    m_oButtonCustomize->setChecked(customized);
    m_oTableView->setEnabled(customized);
    m_oButtonDefaultBackground->refresh();
    rebuildRows();
}

template <class Menu>
void MenuIconsInspector<Menu>::rebuildRows()
{
    // Old rows are deleted before new ones are made, so the list holds only rows for the current
    // modules.
    qDeleteAll(m_iconViews);
    m_iconViews.clear();
    const SharedModuleList modules = m_template ? m_template->modules() : nullptr;
    const double width = m_oTableView->frame().width();
    // With no template manager or no module list, no rows are made and the table shrinks to height
    // 0.
    if (modules) {
        // For example, five modules give rows for positions 2, 3 and 4, so three rows.
        for (qsizetype i = 2; i < modules->size(); ++i) {
            auto* row = new MenuButtonsIconsView(QRectF(0, 0, width, MenuButtonsIconsView::rowHeight));
            row->setModule(modules->at(i));
            row->setDelegate(this);
            row->refresh();
            m_iconViews.append(row);
        }
    }
    // The table is as tall as its rows, stacked from its top, and the body as tall as the table.
    const double height = double(m_iconViews.size()) * MenuButtonsIconsView::rowHeight;
    // With three rows the table is 3 × rowHeight tall and the body 250 + 3 × rowHeight + 8.
    m_oTableView->setFrame(QRectF(0, kTableTop, width, height));
    for (qsizetype r = 0; r < m_iconViews.size(); ++r) {
        MenuButtonsIconsView* row = m_iconViews[r];
        m_oTableView->addSubview(row);
        row->setAutoresizingMask(View::WidthSizable);
        // Row r sits r × rowHeight below the table's top: row 0 at 0, row 2 at 2 × rowHeight.
        row->setFrame(QRectF(0, double(r) * MenuButtonsIconsView::rowHeight, width, MenuButtonsIconsView::rowHeight));
        row->show();
    }
    // Only the body's height changes; its position and width stay.
    m_oView->setFrame(QRectF(m_oView->frame().topLeft(), QSizeF(m_oView->frame().width(), kTableTop + height + 8)));
}

template <class Menu>
void MenuIconsInspector<Menu>::clickButtonColorActive()
{
    // Off keeps the colour: on again shows the same one.
    const bool on = m_oButtonColorActive->isChecked();
    // The well follows the switch even when there is no menu to write to.
    m_oButtonColor->setEnabled(on);
    if (Menu* menu = m_menu.get()) {
        menu->setEnableButtonColor(on ? 1 : 0);
        menu->refresh();
    }
}

template <class Menu>
void MenuIconsInspector<Menu>::clickButtonColor()
{
    const Menu* menu = m_menu.get();
    // The popover opens with the menu's colour; with no menu the colour is invalid, which
    // openPopover shows as white.
    MenuInspectorControls::openPopover(m_oButtonColor, menu ? menu->buttonColor() : QColor(), this,
                                       [this](const QColor& color) { buttonColorChanged(color); });
}

template <class Menu>
void MenuIconsInspector<Menu>::buttonColorChanged(const QColor& color)
{
    m_oButtonColor->setColor(color);
    if (Menu* menu = m_menu.get()) {
        menu->setButtonColor(color);
        menu->refresh();
    }
    // Unlike the three switches, a colour change also redraws the device preview.
    MenuInspectorControls::refreshPreview();
}

template <class Menu>
void MenuIconsInspector<Menu>::clickSecondSwitch()
{
    // The flag goes through the layout's setter, for example setEnableButtonIcon, as 1 or 0.
    if (Menu* menu = m_menu.get()) {
        (menu->*m_layout.setSecondFlag)(m_secondSwitch->isChecked() ? 1 : 0);
        menu->refresh();
    }
}

template <class Menu>
void MenuIconsInspector<Menu>::clickTextColor()
{
    const Menu* menu = m_menu.get();
    MenuInspectorControls::openPopover(m_oTextColor, menu ? menu->textColor() : QColor(), this,
                                       [this](const QColor& color) { textColorChanged(color); });
}

template <class Menu>
void MenuIconsInspector<Menu>::textColorChanged(const QColor& color)
{
    m_oTextColor->setColor(color);
    if (Menu* menu = m_menu.get()) {
        menu->setTextColor(color);
        menu->refresh();
    }
    MenuInspectorControls::refreshPreview();
}

template <class Menu>
void MenuIconsInspector<Menu>::clickButtonCustomize()
{
    const bool on = m_oButtonCustomize->isChecked();
    m_oTableView->setEnabled(on);
    if (Menu* menu = m_menu.get()) {
        menu->setEnableCustomizeButtons(on ? 1 : 0);
        menu->refresh();
    }
}

template <class Menu>
Image MenuIconsInspector<Menu>::imageWidgetDropZoneImage(WidgetDropZoneImage*)
{
    const Menu* menu = m_menu.get();
    // With no menu the answer is an empty Image.
    return menu ? ProjectImageCopy::projectImage(menu->buttonImageName()) : Image();
}

template <class Menu>
void MenuIconsInspector<Menu>::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    // The copy comes first; an empty name means it failed, and the menu keeps its picture.
    const QString name = ProjectImageCopy::takeIntoWell(well, imagePath);
    Menu* menu = m_menu.get();
    if (name.isEmpty() || !menu)
        return;
    menu->setButtonImageName(name);
    menu->refresh();
}

template <class Menu>
void MenuIconsInspector<Menu>::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    // The well is emptied even when there is no menu.
    ProjectImageCopy::clearWell(well);
    if (Menu* menu = m_menu.get()) {
        menu->setButtonImageName(QString());
        menu->refresh();
    }
}

template <class Menu>
void MenuIconsInspector<Menu>::cellViewUpdated(MenuButtonsIconsView*)
{
    // Only the menu is redrawn here, not the device preview.
    if (Menu* menu = m_menu.get())
        menu->refresh();
}

// The member definitions live only in this file, so these two are the Menu types the template can
// be used with; any other would fail to link.
template class MenuIconsInspector<iOSMenuButtons>;
template class MenuIconsInspector<iOSMenuList>;
