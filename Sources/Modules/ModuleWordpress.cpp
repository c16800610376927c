/*
 * Builds and feeds the WordPress module's screens: two list layouts, a news detail and a
 * single-post detail, all made at every load. The source number chooses the fetch: 2 asks for the
 * site or a category, 3 for one post by its id, and any other value fetches nothing. Results
 * arrive through dataReceived and dataManager, which refresh the screens or pass them the error,
 * and the screens read rows back through numberOfSourceItems and itemSourceAtIndex. Keys the
 * module does not own are kept in m_carried and written back by settings().
 */
#include "Modules/ModuleWordpress.h"

#include <QPointer>

#include "Canvas/WidgetKeys.h"
#include "Modules/MyGenericList.h"
#include "Modules/MyGenericListWithHeader.h"
#include "Modules/MyGenericNewsDetail.h"
#include "Modules/MyGenericPostDetail.h"
#include "Modules/SettingsValues.h"
#include "Platform/Localized.h"

namespace {
namespace modulewordpress {

const QString kNewsSource = QStringLiteral("NewsSource");
const QString kWPCategoryURL = QStringLiteral("WPCategoryURL");
const QString kWPCategoryID = QStringLiteral("WPCategoryID");
const QString kWPPostID = QStringLiteral("WPPostID");
const QString kNewsSettings = QStringLiteral("NewsSettings");
const QString kNewsDetailSettings = QStringLiteral("NewsDetailSettings");
const QString kPostDetailSettings = QStringLiteral("PostDetailSettings");
const QString kPageDetails = QStringLiteral("PageDetails");
const QString kPagePostDetails = QStringLiteral("PagePostDetails");
const QString kPlainList = QStringLiteral("PageGenericList");
const QString kListWithHeader = QStringLiteral("PageGenericListWithHeader");


} // namespace modulewordpress
}

ModuleWordpress::ModuleWordpress() = default;

// The screens go before the module they point back to.
ModuleWordpress::~ModuleWordpress() = default;

QString ModuleWordpress::pageAtIndex(qint32 index) const
{
    // With source 3 every index gives the single-post page.
    if (m_source == 3)
        return m_genericPostDetail ? m_genericPostDetail->pageMain() : QString();
    if (index == 0) {
        // Index 0 follows the layout; an unknown layout or a screen not yet made gives nothing.
        if (mainPageIdentifier() == modulewordpress::kPlainList && m_genericList)
            return m_genericList->pageMain();
        if (mainPageIdentifier() == modulewordpress::kListWithHeader && m_genericListWithHeader)
            return m_genericListWithHeader->pageMain();
        return {};
    }
    // Index 1 is the news detail page; any other index gives nothing.
    return index == 1 && m_genericNewsDetail ? m_genericNewsDetail->pageMain() : QString();
}

QVariantMap ModuleWordpress::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // Both page names are fixed and written on every save rather than stored.
    dictionary.insert(modulewordpress::kPageDetails, QStringLiteral("PageNewsDetail"));
    dictionary.insert(modulewordpress::kPagePostDetails, QStringLiteral("PagePostDetails"));
    dictionary.insert(modulewordpress::kNewsSource, WidgetKeys::integer(m_source));
    putWordpressKeys(dictionary);
    // A null category address is left out; an empty, non-null one is written.
    if (!m_wordpressCategoryURL.isNull())
        dictionary.insert(modulewordpress::kWPCategoryURL, m_wordpressCategoryURL);
    dictionary.insert(modulewordpress::kWPCategoryID, WidgetKeys::integer(m_wordpressCategoryID));
    dictionary.insert(modulewordpress::kWPPostID, WidgetKeys::integer(m_wpPostID));
    putScreenSettings(dictionary, modulewordpress::kNewsSettings, m_genericList.get(), m_readNewsSettings);
    putScreenSettings(dictionary, modulewordpress::kNewsDetailSettings, m_genericNewsDetail.get(), m_readDetailSettings);
    putScreenSettings(dictionary, modulewordpress::kPostDetailSettings, m_genericPostDetail.get(), m_readPostSettings);
    return dictionary;
}

void ModuleWordpress::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // The carried keys are the settings minus the base keys, the WordPress keys and the nine
    // module keys below.
    m_carried = settings;
    for (const QStringList* keys : {&baseKeys(), &wordpressKeys()})
        for (const QString& key : *keys)
            m_carried.remove(key);
    for (const QString& key : {modulewordpress::kNewsSource, modulewordpress::kWPCategoryURL, modulewordpress::kWPCategoryID, modulewordpress::kWPPostID, modulewordpress::kNewsSettings, modulewordpress::kNewsDetailSettings,
                               modulewordpress::kPostDetailSettings, modulewordpress::kPageDetails, modulewordpress::kPagePostDetails})
        m_carried.remove(key);

    // The list with a header is never restored: the plain list is the main page after a load.
    setMainPageIdentifier(defaultPage());
    // Reset to 0 to match the plain list chosen above.
    m_listHeaderType = 0;
    // The default row style applies only when no cell class was saved.
    if (cellClass().isEmpty())
        OneModule::setCellClass(QStringLiteral("TableCellNews_1"));
    m_source = SettingsValues::integer(settings, modulewordpress::kNewsSource);
    readWordpressKeys(settings);
    m_wordpressCategoryURL = SettingsValues::text(settings, modulewordpress::kWPCategoryURL);
    // A missing category id reads as -1.
    m_wordpressCategoryID = SettingsValues::integer(settings, modulewordpress::kWPCategoryID, -1);
    m_wpPostID = SettingsValues::integer(settings, modulewordpress::kWPPostID);
    // Categories are asked for before the screens exist.
    startWPCategories();

    m_genericList = MyGenericList::make(this);
    // Only the plain list is given the module's UUID here.
    m_genericList->setModuleUUID(UUID());
    m_genericNewsDetail = std::make_unique<MyGenericNewsDetail>();
    m_genericNewsDetail->initWithModule(this);
    m_genericListWithHeader = MyGenericListWithHeader::make(this);
    m_genericPostDetail = std::make_unique<MyGenericPostDetail>();
    m_genericPostDetail->initWithModule(this);

    m_readNewsSettings = SettingsValues::dictionary(settings, modulewordpress::kNewsSettings);
    m_readDetailSettings = SettingsValues::dictionary(settings, modulewordpress::kNewsDetailSettings);
    m_readPostSettings = SettingsValues::dictionary(settings, modulewordpress::kPostDetailSettings);
    // The saved row style is shown from the start, not only after the next change of it.
    for (MyGenericList* list : {m_genericList.get(), static_cast<MyGenericList*>(m_genericListWithHeader.get())}) {
        list->setSettings(m_readNewsSettings.value_or(QVariantMap()));
        list->setCellStyleClass(cellClass());
    }
    m_genericNewsDetail->setSettings(m_readDetailSettings.value_or(QVariantMap()));
    m_genericPostDetail->setSettings(m_readPostSettings.value_or(QVariantMap()));
    // The redraw comes before the fetch, so a missing site or source is said at once.
    refresh();
    startDataManager();
}

void ModuleWordpress::setPageHeaderType(qint32 type)
{
    // Stored for any value, though only 0 and 1 change the layout.
    m_listHeaderType = type;
    if (type == 0)
        setPageTemplate(modulewordpress::kPlainList);
    else if (type == 1)
        setPageTemplate(modulewordpress::kListWithHeader);
}

void ModuleWordpress::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

void ModuleWordpress::setCellClass(const QString& cellClass)
{
    OneModule::setCellClass(cellClass);
    // The lists take cellClass() as the base class now reports it, not the argument itself.
    if (m_genericList)
        m_genericList->setCellStyleClass(this->cellClass());
    if (m_genericListWithHeader)
        m_genericListWithHeader->setCellStyleClass(this->cellClass());
}

void ModuleWordpress::refresh()
{
    // Any layout other than the plain list redraws the header list; the post detail is redrawn in
    // every case.
    MyGenericList* shown = mainPageIdentifier() == modulewordpress::kPlainList ? m_genericList.get() : m_genericListWithHeader.get();
    if (shown)
        shown->refresh();
    if (m_genericPostDetail)
        m_genericPostDetail->refresh();
    sayWhatIsMissing();
}

void ModuleWordpress::sayWhatIsMissing()
{
    QPointer<ModuleWordpress> module(this);
    // The screens call the lambda later; through the QPointer it returns nothing once the module
    // is gone. A missing source is reported before a missing address.
    const auto missing = [module]() -> QString {
        if (!module)
            return {};
        if (!module->showsPosts())
            return Localized("ModuleNeedsWordpressSource");
        return module->wordpressURL().isEmpty() ? Localized("ModuleNeedsWordpressAddress") : QString();
    };
    // All three screens get the message, not only the one shown.
    for (MyGenericView* screen : std::initializer_list<MyGenericView*>{m_genericList.get(), m_genericListWithHeader.get(),
                                                                        m_genericPostDetail.get()}) {
        if (screen)
            screen->refreshWithMissingLater(this, missing);
    }
}

void ModuleWordpress::restartDataManager()
{
    // Categories are asked for again before the items.
    startWPCategories();
    startDataManager();
}

void ModuleWordpress::startDataManager()
{
    // The message is refreshed even when nothing is fetched.
    sayWhatIsMissing();
    // Without a site there is nothing to ask: the page says what to enter.
    if (wordpressURL().isEmpty())
        return;
    // Source 2 asks for the site or category, 3 for one post; other values ask for nothing.
    if (m_source == 2) {
        startSiteOrCategory();
    } else if (m_source == 3) {
        // One post: asked whatever the account, and the cached items stay until it comes.
        WordpressManager* site = manager();
        // Address, login and password go to the manager on every start, so edited values are used.
        site->setURL(wordpressURL());
        site->setLogin(wordpressLogin());
        site->setPassword(wordpressPassword());
        site->startWithPostID(m_wpPostID);
    }
}

qint64 ModuleWordpress::numberOfSourceItems() const
{
    // No rows unless posts are shown and a manager exists.
    return showsPosts() && wpManager() ? wpManager()->numberOfItemsInDataManager() : 0;
}

QVariantMap ModuleWordpress::itemSourceAtIndex(qint32 index) const
{
    if (!showsPosts() || !wpManager())
        return {};
    // A missing item gives an empty row.
    return wpManager()->itemSourceAtIndex(index).value_or(QVariantMap());
}

void ModuleWordpress::applyTheme(const QVariantMap& theme)
{
    if (m_genericList)
        m_genericList->applyTheme(theme);
    if (m_genericListWithHeader)
        m_genericListWithHeader->applyTheme(theme);
    if (m_genericNewsDetail)
        m_genericNewsDetail->applyTheme(theme);
    if (m_genericPostDetail)
        m_genericPostDetail->applyTheme(theme);
    setTheme(theme);
}

void ModuleWordpress::dataReceived(DataManager*)
{
    // With source 3 the first item is the post itself.
    if (m_source == 3 && m_genericPostDetail)
        m_genericPostDetail->setPost(itemSourceAtIndex(0));
    // The redraw updates the shown list, the post page and the missing message.
    refresh();
}

void ModuleWordpress::dataManager(DataManager*, const Error& error)
{
    // Source 2 sends the error to both lists, source 3 to the post page; any other source ignores
    // it.
    if (m_source == 2) {
        if (m_genericList)
            m_genericList->failedWithError(error);
        if (m_genericListWithHeader)
            m_genericListWithHeader->failedWithError(error);
    } else if (m_source == 3 && m_genericPostDetail) {
        m_genericPostDetail->failedWithError(error);
    }
}
