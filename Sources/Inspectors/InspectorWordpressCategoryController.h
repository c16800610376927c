#pragma once

#include <QObject>
#include <QPointer>

class ModuleWordpressCategory;
class OneModule;
class QComboBox;
class View;

// The category of a WordPress category module, chosen by name among the
// categories of the project's site. The list follows "WPCategoriesReceived".
class InspectorWordpressCategoryController : public QObject {
public:
    InspectorWordpressCategoryController();
    ~InspectorWordpressCategoryController() override;

    static InspectorWordpressCategoryController* sharedController();

    QWidget* view() const;
    QComboBox* popupButton() const { return m_oPopupButton; }

    ModuleWordpressCategory* module() const;
    void setModule(ModuleWordpressCategory* module);
    // Keeps the module (none when it is no category module) and shows its categories.
    void setItem(OneModule* module);
    // Refills the pop-up from the module's categories and selects the item
    // titled with its category name (none when no title matches).
    void refreshCategories();
    // The pop-up's action: the chosen name is stored and the posts fetched again.
    void changePopupButton();
    void wpCategoriesReceived() { refreshCategories(); }

private:
    QPointer<View> m_view;
    QComboBox* m_oPopupButton = nullptr;
    QPointer<ModuleWordpressCategory> m_module;
};
