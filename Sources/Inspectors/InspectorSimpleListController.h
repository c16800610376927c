#pragma once

#include "App/OneModule.h"

#include <QObject>
#include <QPointer>

class InspectorSimpleListDelegate;
class QComboBox;
class View;

// A pop-up of a module's categories (title "categoryName", tag the whole
// number "categoryId"), filled again whenever a WordPress site's categories
// arrive. The title picked goes to the delegate, a module that answers
// InspectorSimpleListDelegate.
class InspectorSimpleListController : public QObject {
public:
    InspectorSimpleListController();
    ~InspectorSimpleListController() override;

    static InspectorSimpleListController* sharedController();

    QWidget* view() const;
    QComboBox* popupButton() const { return m_oPopupButton; }

    OneModule* module() const { return m_module; }
    void setModule(OneModule* module) { m_module = module; }
    // Held without ownership; told only when it answers the delegate's operation.
    void setDelegate(OneModule* delegate) { m_delegate = delegate; }
    InspectorSimpleListDelegate* delegate() const;

    // Keeps the module and lists its categories.
    void setItem(OneModule* module);
    void refreshCategories();
    // The pop-up's action.
    void changePopupButton();

private:
    QPointer<View> m_view;
    QComboBox* m_oPopupButton = nullptr;
    QPointer<OneModule> m_module;
    QPointer<OneModule> m_delegate;
};
