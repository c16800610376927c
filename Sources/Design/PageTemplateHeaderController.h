#pragma once

#include "Design/HeaderItemsControls.h"

#include <QObject>
#include <QPointer>
#include <memory>

class OneModule;
class View;

// Whether a module's list starts with a header, and how many items the header
// shows. Either change makes the workspace show the module's first page anew,
// since the header decides which page comes first. A module that never chose
// a count (0) shows 1 and keeps its 0 until the slider is moved.
class PageTemplateHeaderController : public QObject {
public:
    PageTemplateHeaderController();
    ~PageTemplateHeaderController() override;

    // The instance made last that is still alive; made when there is none.
    static PageTemplateHeaderController* sharedController();

    QWidget* view() const;
    HeaderItemsControls* controls() const { return m_controls.get(); }

    // The module is not owned.
    OneModule* module() const;
    void setModule(OneModule* module);
    void setPageTemplate(OneModule* module);

    void changeHeaderCheckBox();
    void changeSlider();

private:
    QPointer<View> m_view;
    std::unique_ptr<HeaderItemsControls> m_controls;
    QPointer<OneModule> m_module;
};
