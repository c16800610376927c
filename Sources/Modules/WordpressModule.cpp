/*
 * Reads and writes the WordPress keys of a module's settings dictionary and drives two managers
 * that report back to the module. One is a lasting manager for the posts, made on first use; the
 * other is a short-lived one that fetches the site's category list. Both take the module's current
 * address and account when they are started, so the keys must be read before either start. The
 * outcome of each category request is posted to the notification center as "WPCategoriesReceived".
 */
#include "Modules/WordpressModule.h"

#include "Modules/MyGenericView.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"
#include "Platform/NotificationCenter.h"

namespace {
namespace wordpressmodule {

// The five settings keys, which wordpressKeys lists; kCategoriesReceived is a notification name,
// not a key.
const QString kWPURL = QStringLiteral("WPURL");
const QString kWPLogin = QStringLiteral("WPLogin");
const QString kWPPassword = QStringLiteral("WPPassword");
const QString kWPCategoryName = QStringLiteral("WPCategoryName");
const QString kWPCategories = QStringLiteral("WPCategories");
const QString kCategoriesReceived = QStringLiteral("WPCategoriesReceived");

// A category's "categoryId": a number, or a text holding one.
void putWhenSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    // Only a null text is left out; an empty but non-null one is still written.
    if (!value.isNull())
        dictionary.insert(key, value);
}

} // namespace wordpressmodule
}

// The managers go before the module they report to.
WordpressModule::~WordpressModule() = default;

const QStringList& WordpressModule::wordpressKeys()
{
    // Built once, on the first call.
    static const QStringList keys{wordpressmodule::kWPURL, wordpressmodule::kWPLogin, wordpressmodule::kWPPassword, wordpressmodule::kWPCategoryName, wordpressmodule::kWPCategories};
    return keys;
}

void WordpressModule::putScreenSettings(QVariantMap& dictionary, const QString& key, const MyGenericView* screen,
                                        const std::optional<QVariantMap>& read)
{
    // With no screen, an empty map is handed over, alongside the settings read earlier.
    ScreenSettings::put(dictionary, key, screen ? screen->settings() : QVariantMap(), read);
}

void WordpressModule::putWordpressKeys(QVariantMap& dictionary) const
{
    wordpressmodule::putWhenSet(dictionary, wordpressmodule::kWPURL, m_wordpressURL);
    wordpressmodule::putWhenSet(dictionary, wordpressmodule::kWPLogin, m_wordpressLogin);
    wordpressmodule::putWhenSet(dictionary, wordpressmodule::kWPPassword, m_wordpressPassword);
    wordpressmodule::putWhenSet(dictionary, wordpressmodule::kWPCategoryName, m_wordpressCategoryName);
    if (m_wpCategories)
        dictionary.insert(wordpressmodule::kWPCategories, *m_wpCategories);
}

void WordpressModule::readWordpressKeys(const QVariantMap& settings)
{
    m_wordpressURL = SettingsValues::text(settings, wordpressmodule::kWPURL);
    m_wordpressLogin = SettingsValues::text(settings, wordpressmodule::kWPLogin);
    m_wordpressPassword = SettingsValues::text(settings, wordpressmodule::kWPPassword);
    m_wordpressCategoryName = SettingsValues::text(settings, wordpressmodule::kWPCategoryName);
    // A value of any type other than a list also leaves the current list untouched.
    if (const QVariant list = settings.value(wordpressmodule::kWPCategories); list.typeId() == QMetaType::QVariantList)
        m_wpCategories = list.toList();
}

void WordpressModule::startWPCategories()
{
    // A newer request replaces an older one, whose answer then never comes.
    m_categoriesManager = std::make_unique<WordpressManager>();
    m_categoriesManager->setDelegate(this);
    m_categoriesManager->setURL(m_wordpressURL);
    m_categoriesManager->setLogin(m_wordpressLogin);
    m_categoriesManager->setPassword(m_wordpressPassword);
    // With an empty address, the new manager is dropped. The assignment above has already
    // destroyed any older request, so nothing is posted.
    if (!m_wordpressURL.isEmpty())
        m_categoriesManager->getCategories();
    else
        m_categoriesManager.reset();
}

std::optional<qint32> WordpressModule::categoryIDOf(const QVariantMap& category)
{
    const QVariant id = category.value(QStringLiteral("categoryId"));
    bool ok = false;
    // For example, the text " 12 " trims to "12" and gives 12, while "abc" fails the parse and
    // gives nothing.
    const qint32 value = id.typeId() == QMetaType::QString ? id.toString().trimmed().toInt(&ok) : id.toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

QVariantMap WordpressModule::categoryWithID(qint32 categoryID) const
{
    if (!m_wpCategories)
        return {};
    for (const QVariant& entry : *m_wpCategories) {
        const QVariantMap category = entry.toMap();
        // The first match wins. An entry that is not a map reads as an empty map, has no id, and
        // is skipped.
        if (const std::optional<qint32> id = categoryIDOf(category); id && *id == categoryID)
            return category;
    }
    return {};
}

void WordpressModule::dataManager(DataManager* manager, const QVariantList& categories)
{
    if (manager && manager == m_categoriesManager.get())
        m_categoriesManager.release()->deleteLater();
    m_wpCategories = categories;
    NotificationCenter::defaultCenter().post(wordpressmodule::kCategoriesReceived, this);
}

void WordpressModule::dataManagerCategoriesFailed(DataManager* manager, const Error& error)
{
    if (manager && manager == m_categoriesManager.get())
        m_categoriesManager.release()->deleteLater();
    const bool notAvailable =
        error.domain == WordpressManager::NotAvailableErrorDomain && error.code == WordpressManager::NotAvailableCode;
    // A failure with any other domain or code empties the list, so an empty list means nothing is
    // known.
    if (!notAvailable)
        m_wpCategories.reset();
    NotificationCenter::defaultCenter().post(wordpressmodule::kCategoriesReceived, this);
}

WordpressManager* WordpressModule::manager()
{
    if (!m_wpManager) {
        // The address and category passed here are fixed only at creation; later values reach the
        // manager through the setters in startSiteOrCategory.
        m_wpManager = std::make_unique<WordpressManager>(m_wordpressURL, m_wordpressCategoryName, cachePath());
        m_wpManager->setDelegate(this);
    }
    return m_wpManager.get();
}

void WordpressModule::startSiteOrCategory()
{
    WordpressManager* site = manager();
    site->setURL(m_wordpressURL);
    site->setLogin(m_wordpressLogin);
    site->setPassword(m_wordpressPassword);
    site->setCategory(m_wordpressCategoryName);
    // Without a complete account nothing is fetched: the cached posts stay.
    if (site->login().isEmpty() || site->password().isEmpty())
        return;
    site->reset();
    // A null name fetches the whole site; an empty but non-null name is still passed on as a
    // category.
    if (!m_wordpressCategoryName.isNull())
        site->startWithCategoryName(m_wordpressCategoryName);
    else
        site->start();
}

void WordpressModule::deleteModule()
{
    m_wpManager.reset();
    m_categoriesManager.reset();
}
