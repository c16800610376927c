#include "Modules/ModuleShareRate.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericShareRate.h"

namespace {
const QString kCopyright = QStringLiteral("Copyright");
}

ModuleShareRate::ModuleShareRate() = default;
ModuleShareRate::~ModuleShareRate() = default;

QString ModuleShareRate::pageAtIndex(qint32) const
{
    return m_genericAbout ? m_genericAbout->pageMain() : QString();
}

QVariantMap ModuleShareRate::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // A null line writes no key, while an empty but set line is kept.
    if (!m_copyright.isNull())
        dictionary.insert(kCopyright, m_copyright);
    return dictionary;
}

void ModuleShareRate::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {kCopyright});
    const QVariant copyright = settings.value(kCopyright);
    // Only a stored string is taken; any other type, or no key, leaves the line null.
    m_copyright = copyright.typeId() == QMetaType::QString ? copyright.toString() : QString();
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    // The new screen replaces any earlier one and is initialised after the main page identifier is
    // settled.
    m_genericAbout = std::make_unique<MyGenericShareRate>();
    m_genericAbout->initWithModule(this);
}

void ModuleShareRate::refresh()
{
    // Does nothing before setSettings, while there is no screen.
    if (m_genericAbout)
        m_genericAbout->refresh();
}

void ModuleShareRate::applyTheme(const QVariantMap& theme)
{
    if (m_genericAbout)
        m_genericAbout->applyTheme(theme);
    setTheme(theme);
}
