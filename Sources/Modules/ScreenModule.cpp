/*
 * Forwards one module's page, theme, start, refresh and delete calls to its single preview screen,
 * doing nothing when no screen is set. It keeps unread settings keys so they can be written back.
 */
#include "Modules/ScreenModule.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericView.h"

// The screen goes before the module it points back to.
ScreenModule::~ScreenModule() = default;

QString ScreenModule::pageAtIndex(qint32) const
{
    return m_screen ? m_screen->pageMain() : QString();
}

void ScreenModule::applyTheme(const QVariantMap& theme)
{
    if (m_screen)
        m_screen->applyTheme(theme);
    setTheme(theme);
}

void ScreenModule::deleteModule()
{
    if (m_screen)
        m_screen->dropDataManager();
}

void ScreenModule::readBaseSettings(const QVariantMap& settings, const QStringList& ownKeys)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, ownKeys);
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
}

QVariantMap ScreenModule::baseSettings() const
{
    QVariantMap dictionary = m_carried;
    // Inserted after the carried keys, so a base key overwrites a carried key of the same name.
    dictionary.insert(OneModule::settings());
    return dictionary;
}

void ScreenModule::putWhenSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    // An empty text is still written; only a null one is left out.
    if (!value.isNull())
        dictionary.insert(key, value);
}

void ScreenModule::startScreen()
{
    if (m_screen)
        m_screen->startDataManager();
}

void ScreenModule::refreshScreen()
{
    if (m_screen)
        m_screen->refresh();
}
