#pragma once

#include "Modules/MyGenericView.h"

class ModuleContactFull;

// The contact page: the page's header and background, and a layout table
// ("Layout") rebuilt from the module's links at every refresh, one
// full-width item a link, 16 points apart.
class MyGenericContactFull : public MyGenericView {
public:
    // Link kinds the page tells apart; any other kind is a contact button.
    static constexpr qint64 imageHeaderType = 99;
    static constexpr qint64 mapType = 90;

    // Makes the page of the module's main page identifier.
    void initWithModule(ModuleContactFull* module);

    // The page's header and background settings; empty when the page is gone.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Shows the background picture filling the page, then lays out the links.
    void refresh() override;

    ModuleContactFull* module() const { return m_module; }

private:
    void fixBackground();
    ModuleContactFull* m_module = nullptr;
};
