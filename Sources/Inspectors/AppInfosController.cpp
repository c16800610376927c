#include "Inspectors/AppInfosController.h"

#include "App/GlobalModuleWordpress.h"
#include "App/TemplateManager.h"
#include "Inspectors/AppAnalyticsController.h"
#include "Inspectors/AppStoreInfosController.h"
#include "Inspectors/AppWordpressController.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Modules/ModuleSplashscreen.h"
#include "Platform/ScrollView.h"

namespace {
namespace appinfos {

QPointer<AppInfosController>& shared()
{
    static QPointer<AppInfosController> instance;
    return instance;
}

} // namespace appinfos
}

AppInfosController::AppInfosController()
    : m_appStoreInfosController(std::make_unique<AppStoreInfosController>())
    , m_appAnalyticsController(std::make_unique<AppAnalyticsController>())
    , m_appWordpressController(std::make_unique<AppWordpressController>())
{
    makeView();
    appinfos::shared() = this;
}

AppInfosController::~AppInfosController()
{
    // The sections give the inspectors' views back before the inspectors go.
    delete m_view;
}

AppInfosController* AppInfosController::sharedController()
{
    return appinfos::shared();
}

void AppInfosController::makeView()
{
    // The layout "AppInfos": the column alone.
    OVInspectorViewContainer* column = nullptr;
    m_view = InspectorLayout::scrolledColumn(QStringLiteral("AppInfos"), &column);
    m_oContainerView = column;
    m_index = 0;
}

QWidget* AppInfosController::view()
{
    if (!m_view || !m_oContainerView) {
        delete m_view;
        makeView();
    }
    return m_view;
}

OVInspectorViewContainer* AppInfosController::containerView()
{
    view();
    return m_oContainerView;
}

void AppInfosController::fillWithTemplateManager(const TemplateManager* manager)
{
    resetContainers();
    if (!manager)
        return;
    const OneModuleList splashes = manager->modulesWithIdentifier(QStringLiteral("ModuleSplashscreen"));
    if (!splashes.isEmpty()) {
        auto* splash = dynamic_cast<ModuleSplashscreen*>(splashes.first().get());
        setAppStoreInfos(splash);
        setAnalytics(splash);
    }
    const GlobalModuleList sites = manager->globalModulesWithIdentifier(QStringLiteral("GlobalModuleWordpress"));
    if (!sites.isEmpty())
        setWordpressModule(dynamic_cast<GlobalModuleWordpress*>(sites.first().get()));
}

void AppInfosController::resetContainers()
{
    m_index = 0;
    containerView()->removeAllInspectorViews();
}

OVInspectorWithHeaderView* AppInfosController::addSection(const QString& title, QWidget* body)
{
    auto* section = new OVInspectorWithHeaderView();
    section->setBackgroundColor(Qt::white);
    // The titles are the same in every language.
    section->setName(title);
    section->setBody(body);
    section->setIndex(m_index);
    containerView()->addInspectorView(section, true);
    ++m_index;
    return section;
}

void AppInfosController::setAppStoreInfos(ModuleSplashscreen* module)
{
    addSection(QStringLiteral("AppStore"), m_appStoreInfosController->view());
    m_appStoreInfosController->setGlobalModule(module);
}

void AppInfosController::setAnalytics(ModuleSplashscreen* module)
{
    addSection(QStringLiteral("Analytics"), m_appAnalyticsController->view());
    m_appAnalyticsController->setGlobalModule(module);
}

void AppInfosController::setWordpressModule(GlobalModuleWordpress* module)
{
    m_inspectorAppWordpress = addSection(QStringLiteral("WordPress"), m_appWordpressController->view());
    m_appWordpressController->setGlobalModule(module);
}
