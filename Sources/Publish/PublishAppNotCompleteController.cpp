#include "Publish/PublishAppNotCompleteController.h"

#include "App/MainApp.h"
#include "App/TemplateManager.h"

#include <QLayout>
#include <QListWidget>

PublishAppNotCompleteController::PublishAppNotCompleteController(QWidget* parent)
    : PublishStage(QStringLiteral("PublishAppNotComplete"), parent)
{
    showResourceTitle();
    m_list = new QListWidget(this);
    layout()->addWidget(m_list);
}

bool PublishAppNotCompleteController::buildTable(const TemplateManager* manager)
{
    if (!manager)
        manager = MainApp::sharedApp().templateManager();
    m_checks.clear();
    if (manager) {
        m_checks.append({manager->appNameMessage(), manager->appNameAvailable()});
        m_checks.append({manager->iconMessage(), manager->iconAvailable()});
        m_checks.append({manager->splashscreensMessage(), manager->splashscreensAvailable()});
        for (const OneModulePtr& module : *manager->modules()) {
            if (module->isModuleOK())
                continue;
            const QString error = module->moduleErrorMessage();
            m_checks.append({error.isEmpty() ? module->moduleWarningMessage() : error, false});
        }
    }
    m_canContinue = manager != nullptr;
    m_list->clear();
    for (const Check& check : std::as_const(m_checks)) {
        m_list->addItem((check.ok ? QStringLiteral("\u2713 ") : QStringLiteral("\u2717 ")) + check.text);
        m_canContinue = m_canContinue && check.ok;
    }
    return m_canContinue;
}
