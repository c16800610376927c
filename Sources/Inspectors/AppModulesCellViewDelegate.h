#pragma once

class AppModulesCellView;

// Told about the clicks on a module row's check box and delete button.
class AppModulesCellViewDelegate {
public:
    virtual ~AppModulesCellViewDelegate() = default;
    // The check box was clicked; the module's active flag already follows it.
    virtual void clickCheckBox(AppModulesCellView* row) = 0;
    virtual void deleteModule(AppModulesCellView* row) = 0;
};
