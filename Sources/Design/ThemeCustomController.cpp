#include "Design/ThemeCustomController.h"

#include "App/TemplateManager.h"
#include "Design/ThemeStyleController.h"
#include "Design/WorkspaceLink.h"
#include "Inspectors/AppInfosIconController.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Inspectors/TemplateController.h"
#include "Platform/ScrollView.h"

namespace {
namespace themecustom {

QPointer<ThemeCustomController>& shared()
{
    static QPointer<ThemeCustomController> instance;
    return instance;
}

} // namespace themecustom
}

ThemeCustomController::ThemeCustomController()
{
    // The layout "ThemeCustom": a scrolling column of sections.
    OVInspectorViewContainer* column = nullptr;
    m_view = InspectorLayout::scrolledColumn(QStringLiteral("ThemeCustom"), &column);
    m_oContainerView = column;

    themecustom::shared() = this;
    m_iconController = std::make_unique<AppInfosIconController>();
    m_styleController = std::make_unique<ThemeStyleController>();
    m_oContainerView->removeAllInspectorViews();
    const auto section = [this](const QString& name, QWidget* body, qint64 index) {
        auto* header = new OVInspectorWithHeaderView();
        header->setName(name);
        header->setBody(body);
        header->setIndex(index);
        m_oContainerView->addInspectorView(header, true);
        return header;
    };
    m_inspectorNavBar = section(QStringLiteral("Global colors"), m_styleController->view(), 0);
    m_inspectorIcon = section(QStringLiteral("App Icon & Splashscreens"), m_iconController->view(), 1);
}

ThemeCustomController::~ThemeCustomController()
{
    // The sections hand their bodies back to their inspectors, which destroy them.
    if (m_oContainerView)
        m_oContainerView->removeAllInspectorViews();
    delete m_view;
}

ThemeCustomController* ThemeCustomController::sharedController()
{
    return themecustom::shared();
}

QWidget* ThemeCustomController::view() const
{
    return m_view;
}

void ThemeCustomController::setItem()
{
    m_styleController->setItem();
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    const OneModulePtr first = manager ? manager->moduleAtIndex(0) : nullptr;
    m_iconController->setItem(dynamic_cast<ModuleSplashscreen*>(first.get()));
}

void ThemeCustomController::applyTheme()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    if (TemplateManager* manager = window ? window->templateManager() : nullptr)
        manager->applyTheme();
}
