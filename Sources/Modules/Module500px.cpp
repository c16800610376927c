#include "Modules/Module500px.h"

#include "Modules/MyGeneric500px.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {

const QString kModule500pxAccountName = QStringLiteral("500pxAccountName");
const QString kModule500pxViewSettings = QStringLiteral("ViewSettings");

}

MyGeneric500px* Module500px::genericPhotos() const
{
    return static_cast<MyGeneric500px*>(screen());
}

QVariantMap Module500px::settings() const
{
    QVariantMap dictionary = baseSettings();
    putWhenSet(dictionary, kModule500pxAccountName, m_fiveHundredspxAccountName);
    ScreenSettings::put(dictionary, kModule500pxViewSettings, screen() ? screen()->settings() : QVariantMap(), m_readViewSettings);
    return dictionary;
}

void Module500px::setSettings(const QVariantMap& settings)
{
    readBaseSettings(settings, {kModule500pxAccountName, kModule500pxViewSettings});
    setScreen(MyGeneric500px::make(this));
    m_fiveHundredspxAccountName = SettingsValues::text(settings, kModule500pxAccountName);
    m_readViewSettings = SettingsValues::dictionary(settings, kModule500pxViewSettings);
    screen()->setSettings(m_readViewSettings.value_or(QVariantMap()));
    restartDataManager();
}

void Module500px::setAccountName(const QString& name)
{
    m_fiveHundredspxAccountName = name;
    startScreen();
}
