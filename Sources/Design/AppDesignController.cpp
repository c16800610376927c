#include "Design/AppDesignController.h"

#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Canvas/iOSView.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/TemplateController.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QPointer<AppDesignController>& shared()
{
    static QPointer<AppDesignController> instance;
    return instance;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(11);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #55595f; padding: 10px 12px 6px 12px;"));
    return label;
}

}

AppDesignController::AppDesignController()
{
    // Made first: the list's panels find the workspace through shareController.
    shared() = this;
    m_moduleList = std::make_unique<ModuleListController>();
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("AppDesign"));
    auto* layout = new QHBoxLayout(m_view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* modules = new QFrame(m_view);
    modules->setFixedWidth(230);
    modules->setObjectName(QStringLiteral("ModuleColumn"));
    modules->setStyleSheet(QStringLiteral("#ModuleColumn { background: #f3f4f6; border-right: 1px solid #d8dbe0; }"));
    auto* modulesLayout = new QVBoxLayout(modules);
    modulesLayout->setContentsMargins(0, 0, 0, 0);
    modulesLayout->addWidget(heading(Localized(QStringLiteral("DESIGN_MODULES")), modules));
    modulesLayout->addWidget(m_moduleList->view());

    auto* centre = new QWidget(m_view);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    m_preview = std::make_unique<DisplayController>();
    m_toolbar = std::make_unique<DisplayToolbarController>(m_preview.get());
    m_toolbar->view()->setStyleSheet(QStringLiteral("#DisplayToolbar { background: #ffffff; border-bottom: 1px solid #d8dbe0; }"));
    centreLayout->addWidget(m_toolbar->view());
    centreLayout->addWidget(m_preview->view(), 1);

    auto* inspector = new QFrame(m_view);
    inspector->setFixedWidth(260);
    inspector->setObjectName(QStringLiteral("InspectorColumn"));
    inspector->setStyleSheet(QStringLiteral("#InspectorColumn { background: #f3f4f6; border-left: 1px solid #d8dbe0; }"));
    auto* inspectorLayout = new QVBoxLayout(inspector);
    inspectorLayout->setContentsMargins(0, 0, 0, 0);
    inspectorLayout->addWidget(heading(Localized(QStringLiteral("DESIGN_INSPECTOR")), inspector));
    // The list shows the selected row's panel in its pane.
    inspectorLayout->addWidget(m_moduleList->containerView(), 1);

    layout->addWidget(modules);
    layout->addWidget(centre, 1);
    layout->addWidget(inspector);
}

AppDesignController::~AppDesignController()
{
    // The list takes its panels out of the pane before the pane goes.
    m_moduleList.reset();
    m_toolbar.reset();
    delete m_view;
    m_preview.reset();
}

AppDesignController* AppDesignController::shareController()
{
    return shared();
}

OneProject* AppDesignController::project() const
{
    return m_project;
}

void AppDesignController::setProject(OneProject* project)
{
    m_project = project;
}

TemplateController* AppDesignController::templateController() const
{
    return m_templateController;
}

void AppDesignController::setTemplateController(TemplateController* controller)
{
    m_templateController = controller;
}

void AppDesignController::resetView()
{
    m_selectedModuleUUID.clear();
    m_selectedPageUUID.clear();
    m_selectedPage = 0;
    TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    m_moduleList->setTemplateController(m_templateController);
    m_moduleList->setTemplateManager(manager);
    m_moduleList->setModules();
    if (manager && manager->modules()->size() >= 2)
        m_moduleList->selectFeatureAtIndex(0);
    else
        refreshDisplayNewFeature();
}

QString AppDesignController::pageUUIDAtIndex(qint32 index) const
{
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    if (!manager)
        return {};
    return m_tablet ? manager->pageTabletIdentifierWithUUID(m_selectedModuleUUID, index)
                    : manager->pageIdentifierWithUUID(m_selectedModuleUUID, index);
}

void AppDesignController::refreshDisplay()
{
    TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    const OneModulePtr module = manager ? manager->moduleWithUUID(m_selectedModuleUUID) : nullptr;
    BasicView* screen = m_project ? m_project->basicViewForUUID(m_selectedPageUUID) : nullptr;
    ModulePropertiesController& panel = ModulePropertiesController::sharedController();
    panel.initDisplayProperties();
    if (module)
        module->refresh();
    if (manager && m_project && m_selectedModuleUUID == QLatin1String("UUID-Menu")) {
        m_selectedMenuIdentifier = m_preview->deviceModel() == 10 ? manager->menuPage_iPad() : manager->menuPage();
        screen = m_project->viewForIdentifier(m_selectedMenuIdentifier);
    }
    m_preview->setBasicView(screen);
    if (m_templateController && module)
        m_templateController->setAttributesController(m_selectedModuleUUID, m_selectedPageUUID);
    if (iOSView* root = screen ? screen->canvas()->rootItem() : nullptr)
        root->refresh();
}

void AppDesignController::refreshDisplayNewFeature()
{
    m_selectedPageUUID = pageUUIDAtIndex(0);
    // The device is not laid out again here: its stage depends on the device
    // alone, and the preview lays it out again itself at every device switch
    // and resize; doing it here would only lose the user's scroll position.
    refreshDisplay();
}

void AppDesignController::refreshDisplayNewPage()
{
    m_selectedPageUUID = pageUUIDAtIndex(m_selectedPage);
    refreshDisplay();
}
