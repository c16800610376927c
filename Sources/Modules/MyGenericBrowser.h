#pragma once

#include "Modules/MyGenericView.h"

class ModuleBrowser;

// The browser's page: its header shows the module's title and its "WebView"
// loads the module's start address; the "Toolbar" follows the theme.
class MyGenericBrowser : public MyGenericView {
public:
    explicit MyGenericBrowser(ModuleBrowser* module);

    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    ModuleBrowser* module() const { return m_module; }

private:
    // Without a start address the page says where to enter one.
    void sayWhenNoAddress();

    ModuleBrowser* m_module; // the module owns its screen
};
