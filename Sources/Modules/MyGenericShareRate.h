#pragma once

#include "Modules/MyGenericView.h"

class OneModule;

// The app's about page: the app icon, the app's name, the version line and,
// for the share-and-rate module, the copyright line. The mail module shows
// the same screen on its own page. It keeps no settings of its own.
class MyGenericShareRate : public MyGenericView {
public:
    // The text of the version line.
    static const QString versionText;

    // Makes the page of the module's main page identifier.
    void initWithModule(OneModule* module);

    // Fills the page from the module and the project; the page view itself
    // is not refreshed, and missing items are skipped.
    void refresh() override;

    OneModule* module() const { return m_module; }

private:
    OneModule* m_module = nullptr;
};
