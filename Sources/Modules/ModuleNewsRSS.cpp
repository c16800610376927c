/*
 * Shows an RSS feed on one of two list screens, plain or with a header, plus a news detail screen.
 * The list header type picks which list is page 0, and the detail screen is page 1. An RSSManager
 * made on first start fetches the feed and reports back through dataReceived() or the error
 * callback, and both refresh the screens. Selecting an item fills the detail screen and posts a
 * request to show page 1.
 */
#include "Modules/ModuleNewsRSS.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Feeds/RSSManager.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Modules/MyGenericNewsDetail.h"
#include "Platform/NotificationCenter.h"
#include "Modules/SettingsValues.h"

namespace {
namespace modulenewsrss {

const QString kNewsURL = QStringLiteral("NewsURL");
const QString kListHeaderType = QStringLiteral("ListHeaderType");
const QString kHeaderTitleColor = QStringLiteral("HeaderTitleColor");
const QString kHeaderBackgroundColor = QStringLiteral("HeaderBackgroundColor");
const QString kContentTextColor = QStringLiteral("ContentTextColor");
const QString kContentBackgroundColor = QStringLiteral("ContentBackgroundColor");
const QString kNewsSettings = QStringLiteral("NewsSettings");
const QString kNewsDetailSettings = QStringLiteral("NewsDetailSettings");
const QString kPageDetails = QStringLiteral("PageDetails");
const QString kPagePostDetails = QStringLiteral("PagePostDetails");

const QString kPlainList = QStringLiteral("PageGenericList");
const QString kListWithHeader = QStringLiteral("PageGenericListWithHeader");

// setSettings() removes these keys, together with the base keys, from what it carries through.
const QStringList& ownKeys()
{
    static const QStringList keys{kNewsURL,           kListHeaderType, kHeaderTitleColor,  kHeaderBackgroundColor,
                                  kContentTextColor,  kContentBackgroundColor, kNewsSettings, kNewsDetailSettings,
                                  kPageDetails,       kPagePostDetails};
    return keys;
}

void putColor(QVariantMap& dictionary, const QString& key, const QColor& color)
{
    // An invalid colour writes no key, and a valid one is stored as a hex string.
    if (color.isValid())
        dictionary.insert(key, ColorExtensions::hexStringFromColor(color));
}

} // namespace modulenewsrss
}

ModuleNewsRSS::ModuleNewsRSS() = default;

// The screens and the manager go before the module they point back to.
ModuleNewsRSS::~ModuleNewsRSS() = default;

QString ModuleNewsRSS::pageAtIndex(qint32 index) const
{
    // Index 0 is the list matching the main page identifier, and any other identifier gives an
    // empty string. Index 1 is the detail page, and every other index is empty.
    if (index == 0) {
        if (mainPageIdentifier() == modulenewsrss::kPlainList && m_genericNews)
            return m_genericNews->pageMain();
        if (mainPageIdentifier() == modulenewsrss::kListWithHeader && m_genericNewsWithHeader)
            return m_genericNewsWithHeader->pageMain();
        return {};
    }
    if (index == 1 && m_genericNewsDetail)
        return m_genericNewsDetail->pageMain();
    return {};
}

QVariantMap ModuleNewsRSS::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // Both detail page identifiers are always written as fixed values, whatever was read.
    dictionary.insert(modulenewsrss::kPageDetails, QStringLiteral("PageNewsDetail"));
    dictionary.insert(modulenewsrss::kPagePostDetails, QStringLiteral("PagePostDetails"));
    dictionary.insert(modulenewsrss::kListHeaderType, WidgetKeys::integer(m_listHeaderType));
    if (!m_newsURL.isNull())
        dictionary.insert(modulenewsrss::kNewsURL, m_newsURL);
    // The page settings are the plain list's: those edited on the header page
    // are not kept. A screen whose page could not be made (no project open)
    // gives none; the ones read are then written back, not lost.
    const auto putPage = [&](const QString& key, const MyGenericView* screen, const std::optional<QVariantMap>& read) {
        QVariantMap page = screen ? screen->settings() : QVariantMap();
        // An empty map from the screen counts as none. A screen whose settings are really empty
        // therefore also falls back to the read copy.
        if (page.isEmpty() && read)
            page = *read;
        if (!page.isEmpty())
            dictionary.insert(key, page);
    };
    putPage(modulenewsrss::kNewsSettings, m_genericNews.get(), m_readNewsSettings);
    putPage(modulenewsrss::kNewsDetailSettings, m_genericNewsDetail.get(), m_readDetailSettings);
    modulenewsrss::putColor(dictionary, modulenewsrss::kHeaderTitleColor, m_headerTitleColor);
    modulenewsrss::putColor(dictionary, modulenewsrss::kHeaderBackgroundColor, m_headerBackgroundColor);
    modulenewsrss::putColor(dictionary, modulenewsrss::kContentTextColor, m_contentTextColor);
    modulenewsrss::putColor(dictionary, modulenewsrss::kContentBackgroundColor, m_contentBackgroundColor);
    return dictionary;
}

void ModuleNewsRSS::setSettings(const QVariantMap& settings)
{
    // The base reading sets the cell class through setCellClass, before any screen exists.
    OneModule::setSettings(settings);
    // The carried keys are everything read except the base keys and this module's own keys.
    m_carried = settings;
    for (const QStringList* keys : {&baseKeys(), &modulenewsrss::ownKeys()})
        for (const QString& key : *keys)
            m_carried.remove(key);

    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    // The base setter is used here, so no screen is told. Each new list gets the class right after
    // it is made.
    if (cellClass().isEmpty())
        OneModule::setCellClass(QStringLiteral("TableCellNews_1"));
    m_newsURL = SettingsValues::text(settings, modulenewsrss::kNewsURL);
    m_listHeaderType = SettingsValues::integer(settings, modulenewsrss::kListHeaderType);
    // Types other than 0 and 1 keep the page identifier that was read or defaulted just above.
    if (m_listHeaderType == 0)
        setMainPageIdentifier(modulenewsrss::kPlainList);
    else if (m_listHeaderType == 1)
        setMainPageIdentifier(modulenewsrss::kListWithHeader);
    // The third argument is the colour used when the key gives none.
    m_headerTitleColor = SettingsValues::color(settings, modulenewsrss::kHeaderTitleColor, Qt::black);
    m_headerBackgroundColor = SettingsValues::color(settings, modulenewsrss::kHeaderBackgroundColor, QColor(170, 170, 170));
    m_contentTextColor = SettingsValues::color(settings, modulenewsrss::kContentTextColor, Qt::black);
    m_contentBackgroundColor = SettingsValues::color(settings, modulenewsrss::kContentBackgroundColor, Qt::white);

    // Assigning to the members destroys the screens of the previous read.
    m_genericNews = MyGenericList::make(this);
    m_genericNewsWithHeader = MyGenericListWithHeader::make(this);
    m_genericNewsDetail = std::make_unique<MyGenericNewsDetail>();
    m_genericNewsDetail->initWithModule(this);

    m_readNewsSettings = SettingsValues::dictionary(settings, modulenewsrss::kNewsSettings);
    m_readDetailSettings = SettingsValues::dictionary(settings, modulenewsrss::kNewsDetailSettings);
    // Both lists get the same page settings and cell class. The static_cast relies on
    // MyGenericListWithHeader deriving from MyGenericList.
    for (MyGenericList* list : {m_genericNews.get(), static_cast<MyGenericList*>(m_genericNewsWithHeader.get())}) {
        list->setSettings(m_readNewsSettings.value_or(QVariantMap()));
        list->setCellStyleClass(cellClass());
    }
    m_genericNewsDetail->setSettings(m_readDetailSettings.value_or(QVariantMap()));
    // This restarts through the plain list screen only, after all three screens have their
    // settings.
    restartDataManager();
}

void ModuleNewsRSS::setURL(const QString& url)
{
    // The comparison is made before the assignment, and the feed is restarted even when the
    // address is unchanged.
    const bool changed = url != m_newsURL;
    m_newsURL = url;
    startDataManager();
    // The article of another address is not this feed's: the page waits for the new one.
    if (changed && m_genericNewsDetail) {
        m_genericNewsDetail->setArticle({});
        m_genericNewsDetail->refresh();
    }
}

void ModuleNewsRSS::setPageHeaderType(qint32 type)
{
    m_listHeaderType = type;
    // Other types are stored but change neither the page nor the theme.
    if (type == 0)
        setPageTemplate(modulenewsrss::kPlainList);
    else if (type == 1)
        setPageTemplate(modulenewsrss::kListWithHeader);
}

void ModuleNewsRSS::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    // The theme is reapplied and the screens refreshed, so the newly chosen list page is drawn at
    // once.
    applyTheme(theme());
    refresh();
}

void ModuleNewsRSS::setCellClass(const QString& cellClass)
{
    // The base setter runs first, and the lists then get this->cellClass(), which is the value the
    // base kept.
    OneModule::setCellClass(cellClass);
    if (m_genericNews)
        m_genericNews->setCellStyleClass(this->cellClass());
    if (m_genericNewsWithHeader)
        m_genericNewsWithHeader->setCellStyleClass(this->cellClass());
}

void ModuleNewsRSS::refresh()
{
    // Any nonzero type refreshes the header list.
    MyGenericList* shown = m_listHeaderType != 0 ? m_genericNewsWithHeader.get() : m_genericNews.get();
    if (shown)
        shown->refresh();
    if (m_genericNewsDetail)
        m_genericNewsDetail->refresh();
}

void ModuleNewsRSS::restartDataManager()
{
    if (m_genericNews)
        m_genericNews->startDataManager();
}

void ModuleNewsRSS::deleteModule()
{
    // Only the manager is released; the screens stay.
    m_rssManager.reset();
}

void ModuleNewsRSS::startDataManager()
{
    if (isDeleted())
        return;
    // The manager is made once and kept. Later calls only give it the current address and start it
    // again.
    if (!m_rssManager) {
        m_rssManager = std::make_unique<RSSManager>(m_newsURL, cachePath());
        m_rssManager->setDelegate(this);
    }
    m_rssManager->setUrl(m_newsURL);
    m_rssManager->start();
    // Until the answer, the pages say so; the manager keeps listing the
    // items of this address only. Without an address nothing is asked.
    if (!m_newsURL.trimmed().isEmpty())
        MyGenericList::showLoading({m_genericNews.get(), m_genericNewsWithHeader.get()});
}

qint64 ModuleNewsRSS::numberOfSourceItems() const
{
    // This is 0 until a manager exists.
    return m_rssManager ? m_rssManager->numberOfItemsInDataManager() : 0;
}

QVariantMap ModuleNewsRSS::itemSourceAtIndex(qint32 index) const
{
    if (!m_rssManager)
        return {};
    // An index for which the manager gives no item yields an empty map.
    return m_rssManager->itemSourceAtIndex(index).value_or(QVariantMap());
}

void ModuleNewsRSS::didSelectItem(const QVariantMap& item)
{
    if (!m_genericNewsDetail)
        return;
    // The article is set and drawn before the notification asks for page 1, the detail page in
    // pageAtIndex().
    m_genericNewsDetail->setArticle(item);
    m_genericNewsDetail->refresh();
    NotificationCenter::defaultCenter().post(QStringLiteral("ShowModulePage"), nullptr,
                                             {{QStringLiteral("UUID"), UUID()}, {QStringLiteral("Page"), 1}});
}

void ModuleNewsRSS::applyTheme(const QVariantMap& theme)
{
    if (m_genericNews)
        m_genericNews->applyTheme(theme);
    if (m_genericNewsWithHeader)
        m_genericNewsWithHeader->applyTheme(theme);
    if (m_genericNewsDetail)
        m_genericNewsDetail->applyTheme(theme);
    // The module records the theme after all three screens have it.
    setTheme(theme);
}

void ModuleNewsRSS::dataReceived(DataManager*)
{
    // This runs before refresh(), so the detail refresh sees its effect.
    if (m_genericNewsDetail)
        m_genericNewsDetail->forgetArticleNotHeld();
    refresh();
    // The list page not shown is refreshed when it is chosen; it is loading no more.
    if (MyGenericList* hidden = m_listHeaderType != 0 ? m_genericNews.get() : m_genericNewsWithHeader.get())
        hidden->refreshWithError(QString());
}

void ModuleNewsRSS::dataManager(DataManager*, const Error& error)
{
    // The error reaches all three screens, whether they are shown or not.
    if (m_genericNews)
        m_genericNews->failedWithError(error);
    if (m_genericNewsWithHeader)
        m_genericNewsWithHeader->failedWithError(error);
    if (m_genericNewsDetail)
        m_genericNewsDetail->failedWithError(error);
}
