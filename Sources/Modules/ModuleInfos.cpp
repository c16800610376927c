#include "Modules/ModuleInfos.h"

namespace {

const QString kModuleInfosMainPageSettings = QStringLiteral("MainPageSettings");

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
        dictionary.insert(kModuleInfosMainPageSettings, m_genericInfos->settings());
    return dictionary;
}

void ModuleInfos::setSettings(const QVariantMap& settings)
{
    SinglePageModule::setSettings(settings);
    if (settings.contains(kModuleInfosMainPageSettings))
        m_genericInfos->setSettings(settings.value(kModuleInfosMainPageSettings).toMap());
}

void ModuleInfos::createMainPage()
{
    m_genericInfos = std::make_unique<MyGenericInfos>();
    m_genericInfos->initWithModule(this);
}

void ModuleInfos::applyTheme(const QVariantMap& theme)
{
    if (m_genericInfos)
        m_genericInfos->applyTheme(theme);
    setTheme(theme);
}
