/*
 * Sets up a favourites module that has no feed of its own. setSettings picks the list page, builds
 * the list screen over the sample items, makes a fresh detail page and then refreshes. Template
 * changes go through setPageTemplate, which themes the screen again and refreshes it. The saved
 * dictionary holds only the base keys and the detail page's UUID.
 */
#include "Modules/ModuleFavorites.h"

#include "Modules/MyGenericList.h"

namespace {
namespace modulefavorites {

const QString kPageDetails = QStringLiteral("PageDetails");
const QString kSecondPage = QStringLiteral("PageFavorites_2");

} // namespace modulefavorites
}

namespace {
namespace modulefavorites {

// The favourites page "PageFavorites", whose list is "ListNews".
class FavoritesList : public MyGenericList {
public:
    // initWithModule is called only after construction, when the call reaches FavoritesList's
    // override.
    static std::shared_ptr<MyGenericList> make(OneModule* module)
    {
        std::shared_ptr<FavoritesList> screen(new FavoritesList);
        screen->initWithModule(module);
        return screen;
    }
    void initWithModule(OneModule* module) override
    {
        initWithPage(module, QStringLiteral("PageFavorites"), QStringLiteral("ListNews"));
    }
};

} // namespace modulefavorites
}

ModuleFavorites::ModuleFavorites() = default;
ModuleFavorites::~ModuleFavorites() = default;

QVariantMap ModuleFavorites::settings() const
{
    QVariantMap dictionary = OneModule::settings();
    dictionary.insert(modulefavorites::kPageDetails, m_pageDetails);
    return dictionary;
}

void ModuleFavorites::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // Only a null identifier is replaced; an empty one read from the dictionary is kept as it is.
    if (mainPageIdentifier().isNull())
        setMainPageIdentifier(defaultPage());
    // The list page of sample favourites, so the preview shows what the app's will look like.
    m_list = modulefavorites::FavoritesList::make(this);
    // A new detail page at every load: the saved UUID is not read back.
    m_pageDetails = createView(QStringLiteral("PageNewsDetail"));
    refresh();
}

QString ModuleFavorites::pageAtIndex(qint32) const
{
    return m_list ? m_list->pageMain() : QString();
}

void ModuleFavorites::refresh()
{
    if (m_list)
        m_list->refresh();
}

void ModuleFavorites::applyTheme(const QVariantMap& theme)
{
    if (m_list)
        m_list->applyTheme(theme);
}

qint32 ModuleFavorites::templateType() const
{
    // Any main page other than "PageFavorites" reads as 1, including one that is neither template.
    return mainPageIdentifier() == defaultPage() ? 0 : 1;
}

void ModuleFavorites::setTemplateType(qint32 type)
{
    if (type == 0)
        setPageTemplate(defaultPage());
    else if (type == 1)
        setPageTemplate(modulefavorites::kSecondPage);
}

void ModuleFavorites::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    // The theme goes to the new page before the refresh lays it out.
    applyTheme(theme());
    refresh();
}

QVariantMap ModuleFavorites::itemSourceAtIndex(qint32) const
{
    // The same item comes back for every index, so the list shows five identical rows.
    return {{QStringLiteral("DataManagerItemTitle"), QStringLiteral("This will be the title of a favorite item")},
            {QStringLiteral("DataManagerItemDescription"), QStringLiteral("This will be the content of a favorite item.")}};
}
