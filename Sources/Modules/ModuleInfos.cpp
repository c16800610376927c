/*
 * Gives the info page a screen of its own on top of SinglePageModule, and saves that screen's look
 * under "MainPageSettings" only while its page exists.
 */
#include "Modules/ModuleInfos.h"

namespace {
namespace moduleinfos {

const QString kMainPageSettings = QStringLiteral("MainPageSettings");

} // namespace moduleinfos
}

ModuleInfos::ModuleInfos()
    : SinglePageModule(QStringLiteral("ModuleInfos"), QStringLiteral("PageInfos"))
{
}

ModuleInfos::~ModuleInfos() = default;

QString ModuleInfos::pageAtIndex(qint32) const
{
    return m_genericInfos ? m_genericInfos->pageMain() : QString();
}

QVariantMap ModuleInfos::settings() const
{
    // Without its page the look read at load is written back as it came.
    QVariantMap dictionary = SinglePageModule::settings();
    if (m_genericInfos && MyGenericView::viewForPageUUID(m_genericInfos->pageMain()))
        dictionary.insert(moduleinfos::kMainPageSettings, m_genericInfos->settings());
    return dictionary;
}

void ModuleInfos::setSettings(const QVariantMap& settings)
{
    SinglePageModule::setSettings(settings);
    // m_genericInfos is used without a check, so the screen must exist once
    // SinglePageModule::setSettings returns. A missing key leaves the screen's look as it was
    // made.
    if (settings.contains(moduleinfos::kMainPageSettings))
        m_genericInfos->setSettings(settings.value(moduleinfos::kMainPageSettings).toMap());
}

void ModuleInfos::createMainPage()
{
    m_genericInfos = std::make_unique<MyGenericInfos>();
    m_genericInfos->initWithModule(this);
}

void ModuleInfos::applyTheme(const QVariantMap& theme)
{
    // The screen is themed first, then the module's own stored theme is set.
    if (m_genericInfos)
        m_genericInfos->applyTheme(theme);
    setTheme(theme);
}
