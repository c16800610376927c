#pragma once

#include <QPointer>

class OneProject;
class TemplateManager;

// Process-wide holder of the open project's template manager, set whenever a
// project is opened or created. Neither is owned: the template controller
// owns its manager, the main window its project; both may be gone.
class MainApp {
public:
    static MainApp& sharedApp();

    // "template" in the model; the word is reserved here.
    TemplateManager* templateManager() const;
    void setTemplateManager(TemplateManager* manager);
    // Left empty by the system.
    OneProject* project() const;
    void setProject(OneProject* project);

private:
    QPointer<TemplateManager> m_template;
    QPointer<OneProject> m_project;
};
