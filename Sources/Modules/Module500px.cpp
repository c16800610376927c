#include "Modules/Module500px.h"

#include "Modules/MyGeneric500px.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
namespace module500px {

const QString kAccountName = QStringLiteral("500pxAccountName");
const QString kViewSettings = QStringLiteral("ViewSettings");

} // namespace module500px
}

MyGeneric500px* Module500px::genericPhotos() const
{
    return static_cast<MyGeneric500px*>(screen());
}

QVariantMap Module500px::settings() const
{
    QVariantMap dictionary = baseSettings();
    putWhenSet(dictionary, module500px::kAccountName, m_fiveHundredspxAccountName);
    ScreenSettings::put(dictionary, module500px::kViewSettings, screen() ? screen()->settings() : QVariantMap(), m_readViewSettings);
    return dictionary;
}

void Module500px::setSettings(const QVariantMap& settings)
{
    readBaseSettings(settings, {module500px::kAccountName, module500px::kViewSettings});
    setScreen(MyGeneric500px::make(this));
    m_fiveHundredspxAccountName = SettingsValues::text(settings, module500px::kAccountName);
    m_readViewSettings = SettingsValues::dictionary(settings, module500px::kViewSettings);
    screen()->setSettings(m_readViewSettings.value_or(QVariantMap()));
    restartDataManager();
}

void Module500px::setAccountName(const QString& name)
{
    m_fiveHundredspxAccountName = name;
    startScreen();
}
