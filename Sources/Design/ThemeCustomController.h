#pragma once

#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/TemplateController.h"
#include "Platform/ScrollView.h"

#include <QObject>
#include <QPointer>
#include <memory>

class AppInfosIconController;
class OVInspectorWithHeaderView;
class ThemeStyleController;

// The style and graphics page of the workspace: a column of two folding
// sections, the theme's "Global colors" and the app icon and launch
// pictures. The theme lives in the project; the page keeps no copy and
// reloads the controls each time it is shown.
class ThemeCustomController : public QObject {
public:
    ThemeCustomController();
    ~ThemeCustomController() override;

    // The page made last that is still alive.
    static ThemeCustomController* sharedController();

    QWidget* view() const;
    OVInspectorViewContainer* containerView() const { return m_oContainerView; }
    ThemeStyleController* styleController() const { return m_styleController.get(); }
    AppInfosIconController* iconController() const { return m_iconController.get(); }
    OVInspectorWithHeaderView* inspectorNavBar() const { return m_inspectorNavBar; }
    OVInspectorWithHeaderView* inspectorIcon() const { return m_inspectorIcon; }

    TemplateController* templateController() const { return m_templateController; }
    void setTemplateController(TemplateController* controller) { m_templateController = controller; }

    // Loads the controls from the open project's theme, and the icon
    // inspector from its splash-screen module (the first module).
    void setItem();
    // Gives every module the theme's settings and redraws the preview.
    void applyTheme();

private:
    QPointer<ScrollView> m_view;
    QPointer<OVInspectorViewContainer> m_oContainerView;
    std::unique_ptr<ThemeStyleController> m_styleController;
    std::unique_ptr<AppInfosIconController> m_iconController;
    OVInspectorWithHeaderView* m_inspectorNavBar = nullptr;
    OVInspectorWithHeaderView* m_inspectorIcon = nullptr;
    QPointer<TemplateController> m_templateController;
};
