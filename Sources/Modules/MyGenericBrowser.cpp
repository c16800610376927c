/*
 * Shows a module's page with its header titled from the module and its "WebView" set to the
 * module's start address, both renewed at each refresh. The empty-address check is handed to
 * refreshWithMissingLater both at construction and after every refresh; it yields a localized
 * request for an address only while that address is empty.
 */
#include "Modules/MyGenericBrowser.h"

#include "Canvas/iOSToolBar.h"

#include <QPointer>
#include "Modules/ModuleBrowser.h"
#include "Platform/Localized.h"
#include "Widgets/iOSWebView.h"

MyGenericBrowser::MyGenericBrowser(ModuleBrowser* module)
    : m_module(module)
{
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
    sayWhenNoAddress();
}

void MyGenericBrowser::refresh()
{
    MyGenericView::refresh();
    showHeaderTitle(m_module->title());
    if (auto* web = control<iOSWebView>(QStringLiteral("WebView"))) {
        web->setStartURL(m_module->startURL());
        web->refresh();
    }
    sayWhenNoAddress();
}

void MyGenericBrowser::sayWhenNoAddress()
{
    // A guarded pointer, so a check run after the module is deleted sees null and yields an empty
    // string instead of reading the module.
    QPointer<ModuleBrowser> module = m_module;
    refreshWithMissingLater(m_module, [module] {
        return module && module->startURL().isEmpty() ? Localized("ModuleNeedsBrowserAddress") : QString();
    });
}

void MyGenericBrowser::applyTheme(const QVariantMap& theme)
{
    MyGenericView::applyTheme(theme);
    if (auto* toolbar = control<iOSToolBar>(QStringLiteral("Toolbar")))
        toolbar->setTheme(theme);
}
