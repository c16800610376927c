/*
 * Runs a WordPress search as a module with two screens: a search list of type
 * MyGenericWordpressSearch and an article page. Unlike the category module, it reads the site
 * address, login and password itself, keeps them in its own fields and pushes them to the search
 * screen each time it restarts, leaving the fetching to the screen. setSettings keeps every key it
 * does not read in m_carried, makes both screens, applies their saved page settings and restarts.
 * settings() writes the carried keys first, so the module's own values win.
 */
#include "Modules/ModuleWordpressSearch.h"

#include "Modules/ModuleWordpressCategory.h"
#include "Modules/MyGenericNewsDetail.h"
#include "Modules/MyGenericWordpressSearch.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
namespace modulewordpresssearch {

const QString kWPURL = QStringLiteral("WPURL");
const QString kWPLogin = QStringLiteral("WPLogin");
const QString kWPPassword = QStringLiteral("WPPassword");
const QString kSearchSettings = QStringLiteral("SearchSettings");
const QString kNewsDetailSettings = QStringLiteral("NewsDetailSettings");
const QString kPageDetails = QStringLiteral("PageDetails");

// A null value leaves the key out, so a load without a site address writes none back; an empty but
// non-null string is still written.
void putWhenSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    if (!value.isNull())
        dictionary.insert(key, value);
}

} // namespace modulewordpresssearch
}

ModuleWordpressSearch::ModuleWordpressSearch() = default;

// The screens go before the module they point back to.
ModuleWordpressSearch::~ModuleWordpressSearch() = default;

// The same styles as the category list.
const QStringList& ModuleWordpressSearch::templates()
{
    // Sharing the one static list means an index names the same style in both modules.
    return ModuleWordpressCategory::templates();
}

qint32 ModuleWordpressSearch::templateType() const
{
    // -1 for a cell class outside the list.
    return qint32(templates().indexOf(cellClass()));
}

void ModuleWordpressSearch::setTemplateType(qint32 type)
{
    // An index outside the four styles changes nothing.
    if (type < 0 || type >= templates().size())
        return;
    OneModule::setCellClass(templates().at(type));
    if (m_genericSearch)
        m_genericSearch->setCellStyleClass(cellClass());
}

QString ModuleWordpressSearch::pageAtIndex(qint32 index) const
{
    // Before setSettings neither screen exists and every index gives an empty string.
    if (index == 0 && m_genericSearch)
        return m_genericSearch->pageMain();
    if (index == 1 && m_genericNewsDetail)
        return m_genericNewsDetail->pageMain();
    return {};
}

QVariantMap ModuleWordpressSearch::settings() const
{
    // The carried keys go in first, so the module's own values replace any copy of the same key.
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    dictionary.insert(modulewordpresssearch::kPageDetails, QStringLiteral("PageNewsDetail"));
    modulewordpresssearch::putWhenSet(dictionary, modulewordpresssearch::kWPURL, m_url);
    modulewordpresssearch::putWhenSet(dictionary, modulewordpresssearch::kWPLogin, m_login);
    modulewordpresssearch::putWhenSet(dictionary, modulewordpresssearch::kWPPassword, m_password);
    ScreenSettings::put(dictionary, modulewordpresssearch::kSearchSettings, m_genericSearch ? m_genericSearch->settings() : QVariantMap(),
                        m_readSearchSettings);
    ScreenSettings::put(dictionary, modulewordpresssearch::kNewsDetailSettings,
                        m_genericNewsDetail ? m_genericNewsDetail->settings() : QVariantMap(), m_readDetailSettings);
    return dictionary;
}

void ModuleWordpressSearch::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = settings;
    // Base keys, the account keys and the page keys are removed, so m_carried holds only keys that
    // nothing here writes.
    for (const QString& key : baseKeys())
        m_carried.remove(key);
    for (const QString& key : {modulewordpresssearch::kWPURL, modulewordpresssearch::kWPLogin, modulewordpresssearch::kWPPassword, modulewordpresssearch::kSearchSettings, modulewordpresssearch::kNewsDetailSettings, modulewordpresssearch::kPageDetails})
        m_carried.remove(key);

    // The main page is always PageWordpressSearch, whatever the settings named.
    setMainPageIdentifier(defaultPage());
    // A missing or empty style falls back to the first template.
    if (cellClass().isEmpty())
        OneModule::setCellClass(QStringLiteral("TableCellNews_1"));
    m_url = SettingsValues::text(settings, modulewordpresssearch::kWPURL);
    m_login = SettingsValues::text(settings, modulewordpresssearch::kWPLogin);
    m_password = SettingsValues::text(settings, modulewordpresssearch::kWPPassword);

    // Each load makes a new search screen and gives it the account, main page, row style and
    // module UUID before start().
    m_genericSearch = std::make_shared<MyGenericWordpressSearch>();
    m_genericSearch->setWpURL(m_url);
    m_genericSearch->setWpLogin(m_login);
    m_genericSearch->setWpPassword(m_password);
    // mainPageIdentifier was set just above, so the screen gets PageWordpressSearch.
    m_genericSearch->setMainPageIdentifier(mainPageIdentifier());
    m_genericSearch->setCellClass(cellClass());
    m_genericSearch->setModuleUUID(UUID());
    m_genericSearch->start();
    m_genericNewsDetail = std::make_unique<MyGenericNewsDetail>();
    m_genericNewsDetail->initWithModule(this);

    // nullopt when the key is absent; the screens then get an empty map.
    m_readSearchSettings = SettingsValues::dictionary(settings, modulewordpresssearch::kSearchSettings);
    m_readDetailSettings = SettingsValues::dictionary(settings, modulewordpresssearch::kNewsDetailSettings);
    m_genericSearch->setSettings(m_readSearchSettings.value_or(QVariantMap()));
    m_genericNewsDetail->setSettings(m_readDetailSettings.value_or(QVariantMap()));
    // Pushes the same account once more and starts the screen's fetch.
    restartDataManager();
}

void ModuleWordpressSearch::refresh()
{
    if (m_genericSearch)
        m_genericSearch->refresh();
}

void ModuleWordpressSearch::restartDataManager()
{
    // Before setSettings there is no screen, so nothing happens.
    if (!m_genericSearch)
        return;
    // The fields are pushed on every restart, so a value changed through setUrl, setLogin or
    // setPassword reaches the screen only here.
    m_genericSearch->setWpURL(m_url);
    m_genericSearch->setWpLogin(m_login);
    m_genericSearch->setWpPassword(m_password);
    m_genericSearch->startDataManager();
}

void ModuleWordpressSearch::applyTheme(const QVariantMap& theme)
{
    if (m_genericSearch)
        m_genericSearch->applyTheme(theme);
    if (m_genericNewsDetail)
        m_genericNewsDetail->applyTheme(theme);
    // Both screens take the theme before the module records it.
    setTheme(theme);
}
