/*
 * Runs one category of a WordPress site as a module with two screens: a list made through
 * MyGenericList::make and an article page. setSettings reads the module and WordPress keys, keeps
 * every other key in m_carried, makes both screens, gives each its saved page settings and then
 * fetches. settings() starts from the carried keys, so the module's own values win. Fetch results
 * come back through dataReceived and the error callback, which redraw or fail the list, while the
 * item count and items are read from the WordPress data manager whenever one exists.
 */
#include "Modules/ModuleWordpressCategory.h"

#include "Modules/MyGenericList.h"
#include "Modules/MyGenericNewsDetail.h"
#include "Modules/SettingsValues.h"

namespace {
namespace modulewordpresscategory {

const QString kNewsSettings = QStringLiteral("NewsSettings");
const QString kNewsDetailSettings = QStringLiteral("NewsDetailSettings");
const QString kPageDetails = QStringLiteral("PageDetails");


} // namespace modulewordpresscategory
}

ModuleWordpressCategory::ModuleWordpressCategory() = default;

// The screens go before the module they point back to.
ModuleWordpressCategory::~ModuleWordpressCategory() = default;

const QStringList& ModuleWordpressCategory::templates()
{
    // A static local, built once; its order sets the template numbers, 0 for TableCellNews_1 up to
    // 3 for TableCellNews_5.
    static const QStringList styles{QStringLiteral("TableCellNews_1"), QStringLiteral("TableCellNews_2"),
                                    QStringLiteral("TableCellNews_4"), QStringLiteral("TableCellNews_5")};
    return styles;
}

qint32 ModuleWordpressCategory::templateType() const
{
    // A cell class outside the list, e.g. TableCellNews_3, gives -1.
    return qint32(templates().indexOf(cellClass()));
}

void ModuleWordpressCategory::setTemplateType(qint32 type)
{
    // With four styles, type 4 or -1 is turned away and the cell class stays as it was.
    if (type < 0 || type >= templates().size())
        return;
    // The style is stored first and pushed to the list only when the list exists; before
    // setSettings there is none.
    OneModule::setCellClass(templates().at(type));
    if (m_genericNews)
        m_genericNews->setCellStyleClass(cellClass());
}

QString ModuleWordpressCategory::pageAtIndex(qint32 index) const
{
    // Before setSettings neither screen exists and every index gives an empty string.
    if (index == 0 && m_genericNews)
        return m_genericNews->pageMain();
    if (index == 1 && m_genericNewsDetail)
        return m_genericNewsDetail->pageMain();
    return {};
}

QVariantMap ModuleWordpressCategory::settings() const
{
    // The carried keys go in first, so inserting the module's own values after them replaces any
    // copy of the same key.
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    dictionary.insert(modulewordpresscategory::kPageDetails, QStringLiteral("PageNewsDetail"));
    putWordpressKeys(dictionary);
    putScreenSettings(dictionary, modulewordpresscategory::kNewsSettings, m_genericNews.get(), m_readNewsSettings);
    putScreenSettings(dictionary, modulewordpresscategory::kNewsDetailSettings, m_genericNewsDetail.get(), m_readDetailSettings);
    return dictionary;
}

void ModuleWordpressCategory::setSettings(const QVariantMap& settings)
{
    // m_carried ends up with only the keys nothing here reads: base, WordPress and the three page
    // keys are removed, so none is written back twice.
    OneModule::setSettings(settings);
    m_carried = settings;
    for (const QStringList* keys : {&baseKeys(), &wordpressKeys()})
        for (const QString& key : *keys)
            m_carried.remove(key);
    for (const QString& key : {modulewordpresscategory::kNewsSettings, modulewordpresscategory::kNewsDetailSettings, modulewordpresscategory::kPageDetails})
        m_carried.remove(key);

    // The main page is named in the settings only; the list draws "PageGenericList".
    setMainPageIdentifier(defaultPage());
    // A missing or empty style falls back to the first template, so templateType is 0 after such a
    // load.
    if (cellClass().isEmpty())
        OneModule::setCellClass(QStringLiteral("TableCellNews_1"));
    // The category list of an earlier load is dropped before the keys are read again.
    setWpCategories(std::nullopt);
    readWordpressKeys(settings);

    // Each load makes new screens, replacing those of the earlier load.
    m_genericNews = MyGenericList::make(this);
    m_genericNews->setModuleUUID(UUID());
    m_genericNewsDetail = std::make_unique<MyGenericNewsDetail>();
    m_genericNewsDetail->initWithModule(this);
    // nullopt when the key is absent; the screens then get an empty map, while the optional still
    // tells absence apart from an empty map.
    m_readNewsSettings = SettingsValues::dictionary(settings, modulewordpresscategory::kNewsSettings);
    m_readDetailSettings = SettingsValues::dictionary(settings, modulewordpresscategory::kNewsDetailSettings);
    m_genericNews->setSettings(m_readNewsSettings.value_or(QVariantMap()));
    // The saved row style is shown from the start, not only after the next change of it.
    m_genericNews->setCellStyleClass(cellClass());
    m_genericNewsDetail->setSettings(m_readDetailSettings.value_or(QVariantMap()));
    // Fetching comes last, once both screens exist, because received data redraws the list.
    restartDataManager();
}

void ModuleWordpressCategory::refresh()
{
    if (m_genericNews)
        m_genericNews->refresh();
}

void ModuleWordpressCategory::startDataManager()
{
    // A null name means no category is chosen, so nothing is fetched; an empty but non-null name
    // still goes on.
    if (wordpressCategoryName().isNull())
        return;
    startSiteOrCategory();
}

qint64 ModuleWordpressCategory::numberOfSourceItems() const
{
    // Zero while no manager exists.
    return wpManager() ? wpManager()->numberOfItemsInDataManager() : 0;
}

QVariantMap ModuleWordpressCategory::itemSourceAtIndex(qint32 index) const
{
    // An empty map when there is no manager or it has no item for the index.
    return wpManager() ? wpManager()->itemSourceAtIndex(index).value_or(QVariantMap()) : QVariantMap();
}

void ModuleWordpressCategory::applyTheme(const QVariantMap& theme)
{
    if (m_genericNews)
        m_genericNews->applyTheme(theme);
    if (m_genericNewsDetail)
        m_genericNewsDetail->applyTheme(theme);
    // Both screens take the theme before the module records it.
    setTheme(theme);
}

void ModuleWordpressCategory::dataReceived(DataManager*)
{
    // Any answer redraws the list; the article page is not redrawn here.
    refresh();
}

void ModuleWordpressCategory::dataManager(DataManager*, const Error& error)
{
    // Errors are shown on the list only.
    if (m_genericNews)
        m_genericNews->failedWithError(error);
}
