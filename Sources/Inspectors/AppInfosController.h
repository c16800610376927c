#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class AppAnalyticsController;
class AppStoreInfosController;
class AppWordpressController;
class GlobalModuleWordpress;
class ModuleSplashscreen;
class OVInspectorViewContainer;
class OVInspectorWithHeaderView;
class ScrollView;
class TemplateManager;

// The panel of the workspace's app-settings tab: a column of sections with
// the settings of the whole app, the store identifiers ("AppStore") and the
// analytics tracking id ("Analytics") of the splash-screen module and the
// WordPress site of the global WordPress module ("WordPress"). It owns the
// three inspectors for as long as it lives; the sections are made again at
// every opening of the tab.
class AppInfosController : public QObject {
public:
    AppInfosController();
    ~AppInfosController() override;

    // The instance made last that is still alive; none before the first.
    static AppInfosController* sharedController();

    // A scroll view whose document is the column. The workspace places it in
    // its pane; when the pane takes it down, the next call makes a new one.
    QWidget* view();
    OVInspectorViewContainer* containerView();

    // What the tab does when it opens: empties the column, then adds
    // "AppStore" and "Analytics" for the first splash-screen module and
    // "WordPress" for the first global WordPress module, each only when the
    // project has one.
    void fillWithTemplateManager(const TemplateManager* manager);

    // Empties the column and numbers the next section 0.
    void resetContainers();
    // Each adds its section at the bottom of the column, numbered in call
    // order, and hands the module to the section's inspector.
    void setAppStoreInfos(ModuleSplashscreen* module);
    void setAnalytics(ModuleSplashscreen* module);
    void setWordpressModule(GlobalModuleWordpress* module);

    AppStoreInfosController* appStoreInfosController() const { return m_appStoreInfosController.get(); }
    AppAnalyticsController* appAnalyticsController() const { return m_appAnalyticsController.get(); }
    AppWordpressController* appWordpressController() const { return m_appWordpressController.get(); }
    // The "WordPress" section added last, while it is in the column.
    OVInspectorWithHeaderView* inspectorAppWordpress() const { return m_inspectorAppWordpress.data(); }
    // The number the next section gets.
    qint32 index() const { return m_index; }

private:
    OVInspectorWithHeaderView* addSection(const QString& title, QWidget* body);
    void makeView();

    QPointer<ScrollView> m_view;
    QPointer<OVInspectorViewContainer> m_oContainerView;
    std::unique_ptr<AppStoreInfosController> m_appStoreInfosController;
    std::unique_ptr<AppAnalyticsController> m_appAnalyticsController;
    std::unique_ptr<AppWordpressController> m_appWordpressController;
    QPointer<OVInspectorWithHeaderView> m_inspectorAppWordpress;
    qint32 m_index = 0;
};
