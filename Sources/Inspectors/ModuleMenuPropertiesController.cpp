/*
 * Builds and runs the menu module's property panel: a white scrolling column with a tablet note, a
 * picker of six menu-style pictures, and a stack of inspector sections below it. setItem takes the
 * menu module and hands it to the inspectors already made. It then rebuilds the picker through
 * populate_iPhone, which selects the module's current page and calls selectMenu. selectMenu clears
 * the stack and adds the sections for that page, and most inspectors are made the first time they
 * are asked for. A picker click writes the chosen page into the module and takes the same path.
 * The instance made last is the shared one, and viewport resizes recompute the picker's height.
 */
#include "Inspectors/ModuleMenuPropertiesController.h"

#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/iOSSimpleView.h"
#include "Design/AppDesignController.h"
#include "Design/CustomPageViewSelector.h"
#include "Design/MenuButtonsIconsController.h"
#include "Design/MenuButtonsLayoutController.h"
#include "Design/MenuFrostedController.h"
#include "Design/MenuListIconsController.h"
#include "Design/MenuListLayoutController.h"
#include "Design/MenuSideBarAnimatedController.h"
#include "Design/MenuSideBarController.h"
#include "Design/MenuTabBarController.h"
#include "Design/WorkspaceLink.h"
#include "Inspectors/InspectorBackgroundController.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Inspectors/TemplateController.h"
#include "Modules/ModuleMenu.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ResourceLocator.h"
#include "Platform/WheelScrollsColumn.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
namespace modulemenuproperties {

// A function-local static, so the slot exists before any controller does. QPointer turns null when
// the registered controller is destroyed, and sharedController then makes a new one.
QPointer<ModuleMenuPropertiesController>& shared()
{
    static QPointer<ModuleMenuPropertiesController> instance;
    return instance;
}

// The page identifier is compared with the module's menuPage and looked up in the project with
// viewWithIdentifier; the picture is the resource file shown in the picker.
struct MenuStyle {
    const char* page;
    const char* picture;
};

// The picker's order.
constexpr MenuStyle kStyles[] = {
    {"PageTabBar", "MenuTabBar.png"},         {"PageMenuButtons", "MenuButtons.png"},
    {"PageMenuList", "MenuList.png"},         {"PageSideBar", "MenuSideBar.png"},
    {"PageMenuFrosted", "MenuFrosted.png"},   {"PageSideBarAnimated", "MenuSideBarAnimated.png"},
};

// Keeps the stack as wide as its host and the host as tall as the stack.
class StackHost : public QWidget {
public:
    // The stack becomes a child of the host. Whenever the stack's frame changes, the host's
    // minimum height follows it, so the column's layout reserves the whole stack.
    explicit StackHost(OVInspectorViewContainer* stack)
        : m_stack(stack)
    {
        m_stack->setParent(this);
        QObject::connect(stack, &View::frameChanged, this, [this] {
            const int height = int(m_stack->frame().height());
            if (minimumHeight() != height)
                setMinimumHeight(height);
        });
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Only the width is pushed to the stack; its height stays its own, and that height drives
        // the host's minimum height.
        if (m_stack->frame().width() != width())
            m_stack->setFrame(QRectF(0, 0, width(), m_stack->frame().height()));
    }

private:
    OVInspectorViewContainer* m_stack;
};

} // namespace modulemenuproperties
}

ModuleMenuPropertiesController::ModuleMenuPropertiesController()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("ModuleMenuProperties"));
    auto* outer = new QVBoxLayout(m_view);
    outer->setContentsMargins(0, 0, 0, 0);
    // With widgetResizable and no horizontal scroll bar, the content is as wide as the viewport,
    // so the picker and sections follow the pane's width.
    m_scroll = new QScrollArea(m_view);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    outer->addWidget(m_scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ModuleMenuPropertiesContent"));
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content->setPalette(palette);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Hidden until showDevice(true), which comes from setItem or the PreviewDeviceChanged
    // notification.
    m_tabletNote = new QLabel(Localized(QStringLiteral("MENU_STYLE_TABLET_NOTE")));
    m_tabletNote->setObjectName(QStringLiteral("TabletNote"));
    m_tabletNote->setWordWrap(true);
    m_tabletNote->setContentsMargins(16, 10, 16, 0);
    m_tabletNote->setStyleSheet(QStringLiteral("color: #6b7077; font-size: 11px;"));
    m_tabletNote->hide();
    layout->addWidget(m_tabletNote);
    // The height given here is replaced by fitPicker at the end of the constructor and on each
    // viewport resize.
    m_menuSelector = new CustomPageViewSelector(QRectF(0, 0, 260, 530));
    m_menuSelector->setObjectName(QStringLiteral("MenuSelector"));
    layout->addWidget(m_menuSelector);
    // The stack starts 0 tall; StackHost grows the column as sections are added.
    m_containerView = new OVInspectorViewContainer(QRectF(0, 0, 260, 0));
    m_stackHost = new modulemenuproperties::StackHost(m_containerView);
    layout->addWidget(m_stackHost);
    // The stretch keeps the sections at the top when the column is taller than its content.
    layout->addStretch(1);
    m_scroll->setWidget(content);
    // Viewport resizes reach eventFilter, which recomputes the picker's height.
    m_scroll->viewport()->installEventFilter(this);
    WheelScrollsColumn::install(m_scroll);
    fitPicker();

    // As the panel's layout wakes: shared instance, delegate, inspectors, stack.
    // The pictures come with the first setItem: resources are looked up at first use only.
    modulemenuproperties::shared() = this;
    m_menuSelector->setDelegate(this);
    m_inspectorBackground = std::make_unique<InspectorBackgroundController>();
    m_containerView->removeAllInspectorViews();
    // The notification's "Tablet" value shows or hides the note; a missing key reads as false and
    // hides it.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("PreviewDeviceChanged"),
                                                    [this](QObject*, const QVariantMap& info) {
        showDevice(info.value(QStringLiteral("Tablet")).toBool());
    });
}

void ModuleMenuPropertiesController::showDevice(bool tablet)
{
    m_tabletNote->setVisible(tablet);
}

ModuleMenuPropertiesController::~ModuleMenuPropertiesController()
{
    // The sections give the inspectors' views back before the inspectors go.
    if (m_view)
        m_containerView->removeAllInspectorViews();
    // m_view may already be gone, hence the check above; deleting a null pointer does nothing. Its
    // child widgets, including the picker, the stack host and the stack, go with it.
    delete m_view;
}

// The constructor registers itself as shared, so the object made here is the one returned. Nothing
// here deletes it.
ModuleMenuPropertiesController& ModuleMenuPropertiesController::sharedController()
{
    if (!modulemenuproperties::shared())
        new ModuleMenuPropertiesController; // kept for the run
    return *modulemenuproperties::shared();
}

// The template controller's manager wins whenever it has one; the manager set directly is the
// fallback and may be null.
TemplateManager* ModuleMenuPropertiesController::templateManager() const
{
    if (m_templateController && m_templateController->templateManager())
        return m_templateController->templateManager();
    return m_templateManager;
}

void ModuleMenuPropertiesController::fitPicker()
{
    // Pictures 100 wide every 130 points from 20, wrapped; rows 170 apart.
    const int width = qMax(m_scroll->viewport()->width(), 150);
    // Pictures per row for the viewport width. For a 400-wide viewport, (400 - 120) / 130 + 1 = 3
    // per row, so the six styles take 2 rows and the height is 20 + 2 * 170 = 360. The floor of
    // 150 gives 1 per row, 6 rows and a height of 1040.
    const int perRow = qMax(1, (width - 120) / 130 + 1);
    // Ceiling division, so a partly filled last row still counts.
    const int rows = int((std::size(modulemenuproperties::kStyles) + perRow - 1) / perRow);
    m_menuSelector->setFixedHeight(20 + rows * 170);
}

bool ModuleMenuPropertiesController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fitPicker();
    // The filter only observes; every event is passed on.
    return QObject::eventFilter(watched, event);
}

// The menu module is entry 1 of the manager's module list. With no manager, or no module at that
// index, the module kept before stays.
void ModuleMenuPropertiesController::setItem()
{
    TemplateManager* manager = templateManager();
    OneModule* menu = manager ? manager->moduleAtIndex(1).get() : m_module;
    if (menu)
        m_module = menu;
    // Inspectors not made yet take the module and template when they are made.
    if (m_menuButtonsLayoutController)
        m_menuButtonsLayoutController->setModule(m_module);
    if (m_menuButtonsIconsController) {
        m_menuButtonsIconsController->setModule(m_module);
        m_menuButtonsIconsController->setTemplate(manager);
    }
    if (m_menuListLayoutController)
        m_menuListLayoutController->setModule(m_module);
    if (m_menuListIconsController) {
        m_menuListIconsController->setModule(m_module);
        m_menuListIconsController->setTemplate(manager);
    }
    // The tablet note follows the workspace's current device; with no workspace it is hidden.
    const AppDesignController* workspace = AppDesignController::shareController();
    showDevice(workspace && workspace->tablet());
    // The picker is rebuilt on every setItem, which also rebuilds the stack when the module's page
    // is one of the styles.
    populate_iPhone();
}

MenuTabBarController* ModuleMenuPropertiesController::menuTabBarController() const
{
    return InspectorLayout::madeWhenAsked(m_menuTabBarController);
}

MenuFrostedController* ModuleMenuPropertiesController::menuFrostedController() const
{
    return InspectorLayout::madeWhenAsked(m_menuFrostedController);
}

MenuSideBarController* ModuleMenuPropertiesController::menuSideBarController() const
{
    return InspectorLayout::madeWhenAsked(m_menuSideBarController);
}

MenuSideBarAnimatedController* ModuleMenuPropertiesController::menuSideBarAnimatedController() const
{
    return InspectorLayout::madeWhenAsked(m_menuSideBarAnimatedController);
}

// The layout and icons inspectors for the button and list menus get the current module when they
// are made. The icons inspectors also get the template manager. The tab-bar, frosted and side-bar
// inspectors get only the view, through setItem.
MenuButtonsLayoutController* ModuleMenuPropertiesController::menuButtonsLayoutController() const
{
    if (!m_menuButtonsLayoutController)
        InspectorLayout::madeWhenAsked(m_menuButtonsLayoutController)->setModule(m_module);
    return m_menuButtonsLayoutController.get();
}

MenuButtonsIconsController* ModuleMenuPropertiesController::menuButtonsIconsController() const
{
    if (!m_menuButtonsIconsController) {
        InspectorLayout::madeWhenAsked(m_menuButtonsIconsController)->setModule(m_module);
        m_menuButtonsIconsController->setTemplate(templateManager());
    }
    return m_menuButtonsIconsController.get();
}

MenuListLayoutController* ModuleMenuPropertiesController::menuListLayoutController() const
{
    if (!m_menuListLayoutController)
        InspectorLayout::madeWhenAsked(m_menuListLayoutController)->setModule(m_module);
    return m_menuListLayoutController.get();
}

MenuListIconsController* ModuleMenuPropertiesController::menuListIconsController() const
{
    if (!m_menuListIconsController) {
        InspectorLayout::madeWhenAsked(m_menuListIconsController)->setModule(m_module);
        m_menuListIconsController->setTemplate(templateManager());
    }
    return m_menuListIconsController.get();
}

// A missing resource still appends an empty Image, so the pictures and names stay index-aligned
// with kStyles.
void ModuleMenuPropertiesController::addImage(const QString& pictureFile, const QString& pageIdentifier)
{
    const QString path = ResourceLocator::shared().imagePath(pictureFile);
    m_menuImages.append(path.isEmpty() ? Image() : Image::fromFile(path));
    m_menuNames.append(pageIdentifier);
}

// Index 0 is selected by default. If the module is a ModuleMenu whose page matches a style, that
// index is selected and its sections are shown. Otherwise selectMenu is not called and the stack
// keeps whatever it held.
void ModuleMenuPropertiesController::populate_iPhone()
{
    m_menuImages.clear();
    m_menuNames.clear();
    for (const modulemenuproperties::MenuStyle& style : modulemenuproperties::kStyles)
        addImage(QString::fromLatin1(style.picture), QString::fromLatin1(style.page));
    m_menuSelector->reset();
    m_menuSelector->setSelectedIndex(0);
    const auto* menu = dynamic_cast<const ModuleMenu*>(m_module);
    for (qsizetype i = 0; i < m_menuImages.size(); ++i) {
        m_menuSelector->addPage(m_menuImages.at(i));
        if (menu && m_menuNames.at(i) == menu->menuPage()) {
            m_menuSelector->setSelectedIndex(int(i));
            selectMenu(m_menuNames.at(i));
        }
    }
    m_menuSelector->setNeedsDisplay();
}

// An index outside the names is ignored. The page is stored only when the module is a ModuleMenu,
// but the sections are shown either way.
void ModuleMenuPropertiesController::templateSelector(CustomPageViewSelector*, int index)
{
    if (index < 0 || index >= m_menuNames.size())
        return;
    const QString page = m_menuNames.at(index);
    if (auto* menu = dynamic_cast<ModuleMenu*>(m_module))
        menu->setMenuPage(page);
    selectMenu(page);
}

void ModuleMenuPropertiesController::selectMenu(const QString& page)
{
    // The stack is cleared before the new sections go in, so switching styles never leaves the old
    // inspectors behind.
    m_containerView->removeAllInspectorViews();
    if (AppDesignController* workspace = AppDesignController::shareController())
        workspace->refreshDisplayNewFeature();
    WorkspaceLink* window = WorkspaceLink::shared();
    OneProject* project = window ? window->oneProject() : nullptr;
    // control is null when there is no workspace link or project. A page that matches none of the
    // branches below leaves the stack empty.
    iOSView* control = project ? project->viewWithIdentifier(page) : nullptr;
    if (page == QLatin1String("PageTabBar"))
        setMenuTabBar(control);
    else if (page == QLatin1String("PageMenuFrosted"))
        setMenuFrosted(control);
    else if (page == QLatin1String("PageSideBar"))
        setSideBar(control);
    else if (page == QLatin1String("PageSideBarAnimated"))
        setSideBarAnimated(control);
    else if (page == QLatin1String("PageMenuButtons"))
        setMenuButtons(control);
    else if (page == QLatin1String("PageMenuList"))
        setMenuList(control);
}

// Each section wraps one inspector's view under a titled header; the index is passed on to the
// section.
void ModuleMenuPropertiesController::addSection(const QString& title, QWidget* body, qint64 index)
{
    auto* section = new OVInspectorWithHeaderView();
    section->setName(title);
    section->setBody(body);
    section->setIndex(index);
    m_containerView->addInspectorView(section, true);
}

void ModuleMenuPropertiesController::setMenuTabBar(iOSView* control)
{
    menuTabBarController()->setItem(control);
    addSection(Localized(QStringLiteral("Configure your TabBar")), menuTabBarController()->view(), 2);
}

void ModuleMenuPropertiesController::setSideBar(iOSView* control)
{
    menuSideBarController()->setItem(control);
    addSection(Localized(QStringLiteral("Configure your menu")), menuSideBarController()->view(), 2);
}

void ModuleMenuPropertiesController::setMenuFrosted(iOSView* control)
{
    menuFrostedController()->setItem(control);
    addSection(Localized(QStringLiteral("Configure your menu")), menuFrostedController()->view(), 2);
}

void ModuleMenuPropertiesController::setSideBarAnimated(iOSView* control)
{
    menuSideBarAnimatedController()->setItem(control);
    addSection(Localized(QStringLiteral("Configure your menu")), menuSideBarAnimatedController()->view(), 2);
}

void ModuleMenuPropertiesController::setMenuButtons(iOSView* control)
{
    menuButtonsLayoutController()->setItem(control);
    addSection(Localized(QStringLiteral("Layout")), menuButtonsLayoutController()->view(), 2);
    menuButtonsIconsController()->setItem(control);
    addSection(Localized(QStringLiteral("Icons & Colors")), menuButtonsIconsController()->view(), 3);
    // dynamic_cast hands the background inspector null when the page's view is not an
    // iOSSimpleView.
    m_inspectorBackground->setItem(dynamic_cast<iOSSimpleView*>(control));
    addSection(QStringLiteral("Background"), m_inspectorBackground->view(), 4);
}

void ModuleMenuPropertiesController::setMenuList(iOSView* control)
{
    menuListLayoutController()->setItem(control);
    addSection(Localized(QStringLiteral("Layout")), menuListLayoutController()->view(), 2);
    menuListIconsController()->setItem(control);
    addSection(Localized(QStringLiteral("Icons & Colors")), menuListIconsController()->view(), 3);
    m_inspectorBackground->setItem(dynamic_cast<iOSSimpleView*>(control));
    // The list menu's background shares the index 3; it stays after "Icons & Colors".
    addSection(QStringLiteral("Background"), m_inspectorBackground->view(), 3);
}
