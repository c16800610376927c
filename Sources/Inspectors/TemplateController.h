#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class TemplateManager;

// The controller of a project's template: it owns the template's manager,
// the module model of the open project. The main window makes a new one for
// every opened or created project; the newest of each class is that class's
// shared instance.
class TemplateController : public QObject {
public:
    ~TemplateController() override;

    // "template" in the model; the word is reserved here.
    TemplateManager* templateManager() const { return m_template.get(); }

    // A new controller for a project's template identifier (exact comparison;
    // an unknown identifier or none gives the news template's), and the
    // template's name.
    static std::unique_ptr<TemplateController> createWithTemplateIdentifier(const QString& identifier,
                                                                            QString* templateName = nullptr);

protected:
    explicit TemplateController(std::unique_ptr<TemplateManager> manager);

private:
    std::unique_ptr<TemplateManager> m_template;
};

// A template's controller class: creation makes its manager and makes the new
// controller the class's shared instance, replacing the previous one.
template <class Self, class Manager>
class TemplateControllerOf : public TemplateController {
public:
    TemplateControllerOf()
        : TemplateController(std::make_unique<Manager>())
    {
        shared() = static_cast<Self*>(this);
    }

    // The newest controller of the class still alive, or nothing.
    static Self* sharedController() { return shared().data(); }

private:
    static QPointer<Self>& shared()
    {
        static QPointer<Self> instance;
        return instance;
    }
};
