#include "Modules/ModuleBrowser.h"

#include "Modules/MyGenericBrowser.h"

namespace {

const QString kStartURL = QStringLiteral("StartURL");

}

ModuleBrowser::ModuleBrowser() = default;
ModuleBrowser::~ModuleBrowser() = default;

QString ModuleBrowser::pageAtIndex(qint32) const
{
    return m_genericBrowser ? m_genericBrowser->pageMain() : QString();
}

QVariantMap ModuleBrowser::settings() const
{
    QVariantMap dictionary = OneModule::settings();
    if (!m_startURL.isNull())
        dictionary.insert(kStartURL, m_startURL);
    return dictionary;
}

void ModuleBrowser::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    if (mainPageIdentifier().isNull())
        setMainPageIdentifier(defaultPage());
    const QVariant url = settings.value(kStartURL);
    m_startURL = url.isValid() ? url.toString() : QString();
    m_genericBrowser = std::make_unique<MyGenericBrowser>(this);
    startDataManager();
}

void ModuleBrowser::refresh()
{
    if (m_genericBrowser)
        m_genericBrowser->refresh();
}

void ModuleBrowser::applyTheme(const QVariantMap& theme)
{
    if (m_genericBrowser)
        m_genericBrowser->applyTheme(theme);
    setTheme(theme);
}
