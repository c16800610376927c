#pragma once

#include "Modules/MyGenericView.h"

class ModuleInfos;

// The information page's screen: a header band ("ScreenHeader") over a
// formatted text ("InfosDescription"). Its settings are the page's own
// (header and background) with the two controls' settings nested under
// "Header" and "InfosDescription", each only when the control gives any.
class MyGenericInfos : public MyGenericView {
public:
    // Makes the page named by the module's main page identifier.
    void initWithModule(ModuleInfos* module);

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Clears a message over the page, then redraws the page and its header.
    void refresh() override;
};
