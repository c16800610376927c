#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class ModulePropertiesController;
class OneModule;
class QWidget;
class TemplateManager;
class iOSView;

// The controller of a project's template: it owns the template's manager,
// the module model of the open project, and decides which inspector sections
// edit the selected module and page. The main window makes a new one for
// every opened or created project; the newest of each class is that class's
// shared instance.
class TemplateController : public QObject {
public:
    // What the dispatch decides on, looked up afresh for every selection.
    struct AttributeInputs {
        OneModule* module = nullptr;
        QString moduleIdentifier; // the module's kind, such as "ModuleNewsRSS"
        QString pageIdentifier;   // the page's template name, such as "PageNewsDetail"
        iOSView* pageView = nullptr; // the root control of the page
        qint32 pageIndex = 0;     // the design workspace's selected page
    };

    ~TemplateController() override;

    // "template" in the model; the word is reserved here.
    TemplateManager* templateManager() const { return m_template.get(); }
    // The top view of the controller's layout "TemplateDaVevu", which holds nothing.
    QWidget* view() const;
    QWidget* attributesViewForIdentifier(const QString&) const { return view(); }
    // The menu module's phone menu page.
    QString menuPage() const;

    // Fills the shared module property panel, which its caller has emptied,
    // for that page of that module: the menu item's section first, then the
    // sections of the first row of the dispatch that holds for the module's
    // kind, the page's name and the design workspace's page index.
    void setAttributesController(const QString& moduleUUID, const QString& pageUUID);
    // The dispatch itself, on the given panel.
    void dispatch(ModulePropertiesController& panel, const AttributeInputs& inputs);

    // A new controller for a project's template identifier (exact comparison;
    // an unknown identifier or none gives the news template's), and the
    // template's name.
    static std::unique_ptr<TemplateController> createWithTemplateIdentifier(const QString& identifier,
                                                                            QString* templateName = nullptr);

protected:
    explicit TemplateController(std::unique_ptr<TemplateManager> manager);

private:
    std::unique_ptr<TemplateManager> m_template;
    mutable QPointer<QWidget> m_view;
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
