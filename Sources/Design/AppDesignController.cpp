#include "Design/AppDesignController.h"

#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Canvas/BasicView.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayToolbarController.h"
#include "Platform/View.h"
#include "Inspectors/TemplateController.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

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
    m_moduleList = new QListWidget(modules);
    m_moduleList->setStyleSheet(QStringLiteral("QListWidget { border: none; background: transparent; outline: 0; }"
                                               "QListWidget::item { padding: 7px 12px; color: #2b2f35; border: none; }"
                                               "QListWidget::item:selected { background: #2183f7; color: white; }"));
    modulesLayout->addWidget(m_moduleList);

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
    m_inspector = new QLabel(inspector);
    m_inspector->setWordWrap(true);
    m_inspector->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_inspector->setStyleSheet(QStringLiteral("color: #33373d; padding: 4px 12px; border: none;"));
    inspectorLayout->addWidget(m_inspector, 1);

    layout->addWidget(modules);
    layout->addWidget(centre, 1);
    layout->addWidget(inspector);

    QObject::connect(m_moduleList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling)
            return;
        selectModuleAtRow(row);
        // The module list tells the main window its project may have changed.
        NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), this);
    });
}

AppDesignController::~AppDesignController()
{
    m_toolbar.reset();
    delete m_view;
    m_preview.reset();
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
    m_filling = true;
    m_moduleList->clear();
    m_selectedUUID.clear();
    const TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    if (manager) {
        for (const OneModulePtr& module : *manager->modules()) {
            auto* item = new QListWidgetItem(module->title().isEmpty() ? module->identifier() : module->title());
            item->setData(Qt::UserRole, module->UUID());
            m_moduleList->addItem(item);
        }
    }
    m_filling = false;
    selectModuleAtRow(m_moduleList->count() > 0 ? 0 : -1);
}

void AppDesignController::selectModuleAtRow(int row)
{
    m_filling = true;
    m_moduleList->setCurrentRow(row);
    m_filling = false;
    QListWidgetItem* item = m_moduleList->item(row);
    m_selectedUUID = item ? item->data(Qt::UserRole).toString() : QString();
    refreshDisplay();
}

void AppDesignController::refreshDisplay()
{
    TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    const OneModulePtr module = manager ? manager->moduleWithUUID(m_selectedUUID) : nullptr;
    BasicView* screen = nullptr;
    if (module && m_project) {
        QString page = module->pageAtIndex(0);
        if (m_selectedUUID == QLatin1String("UUID-Menu"))
            page = m_preview->deviceModel() == 10 ? manager->menuPage_iPad() : manager->menuPage();
        screen = m_project->basicViewForUUID(page);
        module->refresh();
    }
    m_preview->setBasicView(screen);
    showInspector();
}

void AppDesignController::refreshDisplayNewFeature()
{
    refreshDisplay();
}

void AppDesignController::showInspector()
{
    TemplateManager* manager = m_templateController ? m_templateController->templateManager() : nullptr;
    const OneModulePtr module = manager ? manager->moduleWithUUID(m_selectedUUID) : nullptr;
    if (!module) {
        m_inspector->clear();
        return;
    }
    m_inspector->setText(QStringLiteral("<b>%1</b><br><span style='color:#80858c'>%2</span>")
                             .arg(module->title().toHtmlEscaped(), module->identifier().toHtmlEscaped()));
}
