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

const QString kNewsURL = QStringLiteral("NewsURL");
const QString kModuleNewsRSSListHeaderType = QStringLiteral("ListHeaderType");
const QString kModuleNewsRSSHeaderTitleColor = QStringLiteral("HeaderTitleColor");
const QString kModuleNewsRSSHeaderBackgroundColor = QStringLiteral("HeaderBackgroundColor");
const QString kModuleNewsRSSContentTextColor = QStringLiteral("ContentTextColor");
const QString kModuleNewsRSSContentBackgroundColor = QStringLiteral("ContentBackgroundColor");
const QString kModuleNewsRSSNewsSettings = QStringLiteral("NewsSettings");
const QString kModuleNewsRSSNewsDetailSettings = QStringLiteral("NewsDetailSettings");
const QString kModuleNewsRSSPageDetails = QStringLiteral("PageDetails");
const QString kModuleNewsRSSPagePostDetails = QStringLiteral("PagePostDetails");

const QString kModuleNewsRSSPlainList = QStringLiteral("PageGenericList");
const QString kModuleNewsRSSListWithHeader = QStringLiteral("PageGenericListWithHeader");

const QStringList& ownKeys()
{
    static const QStringList keys{kNewsURL,           kModuleNewsRSSListHeaderType, kModuleNewsRSSHeaderTitleColor,  kModuleNewsRSSHeaderBackgroundColor,
                                  kModuleNewsRSSContentTextColor,  kModuleNewsRSSContentBackgroundColor, kModuleNewsRSSNewsSettings, kModuleNewsRSSNewsDetailSettings,
                                  kModuleNewsRSSPageDetails,       kModuleNewsRSSPagePostDetails};
    return keys;
}

void putColor(QVariantMap& dictionary, const QString& key, const QColor& color)
{
    if (color.isValid())
        dictionary.insert(key, ColorExtensions::hexStringFromColor(color));
}

}

ModuleNewsRSS::ModuleNewsRSS() = default;

// The screens and the manager go before the module they point back to.
ModuleNewsRSS::~ModuleNewsRSS() = default;

QString ModuleNewsRSS::pageAtIndex(qint32 index) const
{
    if (index == 0) {
        if (mainPageIdentifier() == kModuleNewsRSSPlainList && m_genericNews)
            return m_genericNews->pageMain();
        if (mainPageIdentifier() == kModuleNewsRSSListWithHeader && m_genericNewsWithHeader)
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
    dictionary.insert(kModuleNewsRSSPageDetails, QStringLiteral("PageNewsDetail"));
    dictionary.insert(kModuleNewsRSSPagePostDetails, QStringLiteral("PagePostDetails"));
    dictionary.insert(kModuleNewsRSSListHeaderType, WidgetKeys::integer(m_listHeaderType));
    if (!m_newsURL.isNull())
        dictionary.insert(kNewsURL, m_newsURL);
    // The page settings are the plain list's: those edited on the header page
    // are not kept. A screen whose page could not be made (no project open)
    // gives none; the ones read are then written back, not lost.
    const auto putPage = [&](const QString& key, const MyGenericView* screen, const std::optional<QVariantMap>& read) {
        QVariantMap page = screen ? screen->settings() : QVariantMap();
        if (page.isEmpty() && read)
            page = *read;
        if (!page.isEmpty())
            dictionary.insert(key, page);
    };
    putPage(kModuleNewsRSSNewsSettings, m_genericNews.get(), m_readNewsSettings);
    putPage(kModuleNewsRSSNewsDetailSettings, m_genericNewsDetail.get(), m_readDetailSettings);
    putColor(dictionary, kModuleNewsRSSHeaderTitleColor, m_headerTitleColor);
    putColor(dictionary, kModuleNewsRSSHeaderBackgroundColor, m_headerBackgroundColor);
    putColor(dictionary, kModuleNewsRSSContentTextColor, m_contentTextColor);
    putColor(dictionary, kModuleNewsRSSContentBackgroundColor, m_contentBackgroundColor);
    return dictionary;
}

void ModuleNewsRSS::setSettings(const QVariantMap& settings)
{
    // The base reading sets the cell class through setCellClass, before any screen exists.
    OneModule::setSettings(settings);
    m_carried = settings;
    for (const QStringList* keys : {&baseKeys(), &ownKeys()})
        for (const QString& key : *keys)
            m_carried.remove(key);

    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    if (cellClass().isEmpty())
        OneModule::setCellClass(QStringLiteral("TableCellNews_1"));
    m_newsURL = SettingsValues::text(settings, kNewsURL);
    m_listHeaderType = SettingsValues::integer(settings, kModuleNewsRSSListHeaderType);
    if (m_listHeaderType == 0)
        setMainPageIdentifier(kModuleNewsRSSPlainList);
    else if (m_listHeaderType == 1)
        setMainPageIdentifier(kModuleNewsRSSListWithHeader);
    m_headerTitleColor = SettingsValues::color(settings, kModuleNewsRSSHeaderTitleColor, Qt::black);
    m_headerBackgroundColor = SettingsValues::color(settings, kModuleNewsRSSHeaderBackgroundColor, QColor(170, 170, 170));
    m_contentTextColor = SettingsValues::color(settings, kModuleNewsRSSContentTextColor, Qt::black);
    m_contentBackgroundColor = SettingsValues::color(settings, kModuleNewsRSSContentBackgroundColor, Qt::white);

    m_genericNews = MyGenericList::make(this);
    m_genericNewsWithHeader = MyGenericListWithHeader::make(this);
    m_genericNewsDetail = std::make_unique<MyGenericNewsDetail>();
    m_genericNewsDetail->initWithModule(this);

    m_readNewsSettings = SettingsValues::dictionary(settings, kModuleNewsRSSNewsSettings);
    m_readDetailSettings = SettingsValues::dictionary(settings, kModuleNewsRSSNewsDetailSettings);
    for (MyGenericList* list : {m_genericNews.get(), static_cast<MyGenericList*>(m_genericNewsWithHeader.get())}) {
        list->setSettings(m_readNewsSettings.value_or(QVariantMap()));
        list->setCellStyleClass(cellClass());
    }
    m_genericNewsDetail->setSettings(m_readDetailSettings.value_or(QVariantMap()));
    restartDataManager();
}

void ModuleNewsRSS::setURL(const QString& url)
{
    m_newsURL = url;
    startDataManager();
}

void ModuleNewsRSS::setPageHeaderType(qint32 type)
{
    m_listHeaderType = type;
    if (type == 0)
        setPageTemplate(kModuleNewsRSSPlainList);
    else if (type == 1)
        setPageTemplate(kModuleNewsRSSListWithHeader);
}

void ModuleNewsRSS::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

void ModuleNewsRSS::setCellClass(const QString& cellClass)
{
    OneModule::setCellClass(cellClass);
    if (m_genericNews)
        m_genericNews->setCellStyleClass(this->cellClass());
    if (m_genericNewsWithHeader)
        m_genericNewsWithHeader->setCellStyleClass(this->cellClass());
}

void ModuleNewsRSS::refresh()
{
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
    m_rssManager.reset();
}

void ModuleNewsRSS::startDataManager()
{
    if (isDeleted())
        return;
    if (!m_rssManager) {
        m_rssManager = std::make_unique<RSSManager>(m_newsURL, cachePath());
        m_rssManager->setDelegate(this);
    }
    m_rssManager->setUrl(m_newsURL);
    m_rssManager->reset();
    m_rssManager->start();
}

qint64 ModuleNewsRSS::numberOfSourceItems() const
{
    return m_rssManager ? m_rssManager->numberOfItemsInDataManager() : 0;
}

QVariantMap ModuleNewsRSS::itemSourceAtIndex(qint32 index) const
{
    if (!m_rssManager)
        return {};
    return m_rssManager->itemSourceAtIndex(index).value_or(QVariantMap());
}

void ModuleNewsRSS::didSelectItem(const QVariantMap& item)
{
    if (!m_genericNewsDetail)
        return;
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
    setTheme(theme);
}

void ModuleNewsRSS::dataReceived(DataManager*)
{
    refresh();
}

void ModuleNewsRSS::dataManager(DataManager*, const Error& error)
{
    if (m_genericNews)
        m_genericNews->failedWithError(error);
    if (m_genericNewsWithHeader)
        m_genericNewsWithHeader->failedWithError(error);
}
