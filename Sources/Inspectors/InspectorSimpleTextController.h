#pragma once

#include "App/OneModule.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class View;

// What the one-field source inspectors share: a caption over a text field
// whose action hands the whole text to the edited module. The module is
// replaced at each hand-over and never cleared; the inspector keeps no copy
// of the value.
class InspectorSimpleTextController : public QObject {
public:
    ~InspectorSimpleTextController() override;

    QWidget* view() const;
    QLineEdit* textField() const { return m_field; }

    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }

protected:
    // The layout's name, the caption's string key and the field's name.
    InspectorSimpleTextController(const QString& layoutName, const char* captionKey, const QString& fieldName);

    // The field's action, run with the field's text.
    virtual void fieldAction() = 0;

    QPointer<View> m_view;
    QLineEdit* m_field = nullptr;
    QPointer<OneModule> m_module;
};
