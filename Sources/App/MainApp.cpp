/*
 * Keeps one lazily made MainApp for the whole process, holding unowned pointers to a template
 * manager and a project.
 */
#include "App/MainApp.h"

#include "App/OneProject.h"
#include "App/TemplateManager.h"

MainApp& MainApp::sharedApp()
{
    static MainApp app;
    return app;
}

TemplateManager* MainApp::templateManager() const
{
    // QPointer reads null once the manager is destroyed, so callers get null, never a dangling
    // pointer.
    return m_template.data();
}

void MainApp::setTemplateManager(TemplateManager* manager)
{
    m_template = manager;
}

OneProject* MainApp::project() const
{
    return m_project.data();
}

void MainApp::setProject(OneProject* project)
{
    m_project = project;
}
