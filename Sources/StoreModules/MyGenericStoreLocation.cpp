#include "StoreModules/MyGenericStoreLocation.h"

#include "App/OneModule.h"
#include "Canvas/iOSToolBar.h"
#include "Modules/SettingsValues.h"

namespace {

const QString kMyGenericStoreLocationToolBar = QStringLiteral("ToolBar");
const QString kToolbarControl = QStringLiteral("Toolbar");

}

MyGenericStoreLocation::MyGenericStoreLocation(OneModule* module)
    : m_module(module)
{
    setPageMain(createView(QStringLiteral("PageStoreLocation")));
    refresh();
}

QVariantMap MyGenericStoreLocation::settings() const
{
    QVariantMap dictionary = pageSettings();
    if (const auto* bar = control<iOSToolBar>(kToolbarControl))
        putWhenAny(dictionary, kMyGenericStoreLocationToolBar, bar->settings());
    return dictionary;
}

void MyGenericStoreLocation::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
    if (const std::optional<QVariantMap> bar = SettingsValues::dictionary(settings, kMyGenericStoreLocationToolBar)) {
        if (auto* toolBar = control<iOSToolBar>(kToolbarControl))
            toolBar->setSettings(*bar);
    }
}

void MyGenericStoreLocation::applyTheme(const QVariantMap& theme)
{
    MyGenericView::applyTheme(theme);
    if (auto* bar = control<iOSToolBar>(kToolbarControl))
        bar->setTheme(theme);
}

QString MyGenericStoreLocation::cachePath() const
{
    return m_module ? m_module->cachePath() : QString();
}
