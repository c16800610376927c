#pragma once

#include "Design/CustomPageViewSelectorDelegate.h"
#include "Platform/Image.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class CustomPageViewSelector;
class InspectorBackgroundController;
class MenuButtonsIconsController;
class MenuButtonsLayoutController;
class MenuFrostedController;
class MenuListIconsController;
class MenuListLayoutController;
class MenuSideBarAnimatedController;
class MenuSideBarController;
class MenuTabBarController;
class OVInspectorView;
class OVInspectorViewContainer;
class OneModule;
class QLabel;
class QScrollArea;
class QWidget;
class TemplateController;
class TemplateManager;
class iOSView;

// The menu row's panel: the six styles of the app's navigation menu as
// pictures, the one in use framed, and under them the sections of the chosen
// style's inspectors, which edit that style's page. Picking a picture makes
// it the phone's menu style (the tablet's stays) and redraws the workspace.
class ModuleMenuPropertiesController : public QObject, public CustomPageViewSelectorDelegate {
public:
    ModuleMenuPropertiesController();
    ~ModuleMenuPropertiesController() override;

    // The instance made last that is still alive, or a new one.
    static ModuleMenuPropertiesController& sharedController();

    QWidget* view() const { return m_view; }
    CustomPageViewSelector* menuSelector() const { return m_menuSelector; }
    // Over the picker while the preview is the tablet: the tablet keeps its
    // own style, so a pick shows no change there.
    QLabel* tabletNote() const { return m_tabletNote; }
    // Shows or hides that note for the device of the preview.
    void showDevice(bool tablet);
    OVInspectorViewContainer* containerView() const { return m_containerView; }

    // The menu module (a ModuleMenu); not owned.
    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }
    TemplateController* templateController() const { return m_templateController; }
    void setTemplateController(TemplateController* controller) { m_templateController = controller; }
    // The manager whose modules the icons inspectors list; the template
    // controller's when it has one.
    void setTemplateManager(TemplateManager* manager) { m_templateManager = manager; }

    // Prepares the inspectors for the menu module and fills the picker.
    void setItem();
    // Fills the picker and frames the menu module's current style.
    void populate_iPhone();
    void addImage(const QString& pictureFile, const QString& pageIdentifier);
    // Rebuilds the sections for the style's page.
    void selectMenu(const QString& page);

    // The builders of one style's sections, given the root control of its page.
    void setMenuTabBar(iOSView* control);
    void setMenuButtons(iOSView* control);
    void setMenuList(iOSView* control);
    void setSideBar(iOSView* control);
    void setMenuFrosted(iOSView* control);
    void setSideBarAnimated(iOSView* control);

    void templateSelector(CustomPageViewSelector* selector, int index) override;

protected:
    // The picker is as tall as its rows at the panel's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

public:

    const QList<Image>& menuImages() const { return m_menuImages; }
    const QStringList& menuNames() const { return m_menuNames; }

    // Each style's inspectors are made when the style is first shown.
    MenuTabBarController* menuTabBarController() const;
    MenuFrostedController* menuFrostedController() const;
    MenuSideBarController* menuSideBarController() const;
    MenuSideBarAnimatedController* menuSideBarAnimatedController() const;
    MenuButtonsLayoutController* menuButtonsLayoutController() const;
    MenuButtonsIconsController* menuButtonsIconsController() const;
    MenuListLayoutController* menuListLayoutController() const;
    MenuListIconsController* menuListIconsController() const;
    InspectorBackgroundController* inspectorBackground() const { return m_inspectorBackground.get(); }

private:
    TemplateManager* templateManager() const;
    // A section with a header in the stack: title, body (may be none), index.
    void addSection(const QString& title, QWidget* body, qint64 index);
    void fitPicker();

    QPointer<QWidget> m_view;
    QScrollArea* m_scroll = nullptr;
    CustomPageViewSelector* m_menuSelector = nullptr;
    QLabel* m_tabletNote = nullptr;
    QWidget* m_stackHost = nullptr;
    OVInspectorViewContainer* m_containerView = nullptr;

    mutable std::unique_ptr<MenuTabBarController> m_menuTabBarController;
    mutable std::unique_ptr<MenuFrostedController> m_menuFrostedController;
    mutable std::unique_ptr<MenuSideBarController> m_menuSideBarController;
    mutable std::unique_ptr<MenuSideBarAnimatedController> m_menuSideBarAnimatedController;
    mutable std::unique_ptr<MenuButtonsLayoutController> m_menuButtonsLayoutController;
    mutable std::unique_ptr<MenuButtonsIconsController> m_menuButtonsIconsController;
    mutable std::unique_ptr<MenuListLayoutController> m_menuListLayoutController;
    mutable std::unique_ptr<MenuListIconsController> m_menuListIconsController;
    std::unique_ptr<InspectorBackgroundController> m_inspectorBackground;

    QList<Image> m_menuImages;
    QStringList m_menuNames;
    QPointer<TemplateController> m_templateController;
    TemplateManager* m_templateManager = nullptr;
    OneModule* m_module = nullptr;
};
