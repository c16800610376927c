/*
 * Shows the "PageStoreLocation" page, made in the constructor and refreshed at once so the header
 * shows the module's title. The module is held through a QPointer: if the module is destroyed,
 * refresh leaves the header alone and cachePath gives an empty string. The tool bar is found under
 * the control name "Toolbar", but its settings are stored under the key "ToolBar".
 */
#include "StoreModules/MyGenericStoreLocation.h"

#include "App/OneModule.h"
#include "Canvas/iOSToolBar.h"
#include "Modules/SettingsValues.h"

namespace {
namespace storelocation {

const QString kToolBar = QStringLiteral("ToolBar");
const QString kToolbarControl = QStringLiteral("Toolbar");

} // namespace storelocation
}

MyGenericStoreLocation::MyGenericStoreLocation(OneModule* module)
    : m_module(module)
{
    setPageMain(createView(QStringLiteral("PageStoreLocation")));
    refresh();
}

void MyGenericStoreLocation::refresh()
{
    if (m_module)
        showHeaderTitle(m_module->title());
}

QVariantMap MyGenericStoreLocation::settings() const
{
    QVariantMap dictionary = pageSettings();
    // A page without the tool bar control writes the page's settings only.
    if (const auto* bar = control<iOSToolBar>(storelocation::kToolbarControl))
        putWhenAny(dictionary, storelocation::kToolBar, bar->settings());
    return dictionary;
}

void MyGenericStoreLocation::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
    // The tool bar is only touched when the settings hold a "ToolBar" dictionary, so settings
    // without one leave its current state unchanged.
    if (const std::optional<QVariantMap> bar = SettingsValues::dictionary(settings, storelocation::kToolBar)) {
        if (auto* toolBar = control<iOSToolBar>(storelocation::kToolbarControl))
            toolBar->setSettings(*bar);
    }
}

void MyGenericStoreLocation::applyTheme(const QVariantMap& theme)
{
    // The base theme goes to the page first, then the same theme goes to the tool bar.
    MyGenericView::applyTheme(theme);
    if (auto* bar = control<iOSToolBar>(storelocation::kToolbarControl))
        bar->setTheme(theme);
}

QString MyGenericStoreLocation::cachePath() const
{
    return m_module ? m_module->cachePath() : QString();
}
