#include "Modules/ModuleFavorites.h"

namespace {

const QString kPageDetails = QStringLiteral("PageDetails");
const QString kSecondPage = QStringLiteral("PageFavorites_2");

}

QVariantMap ModuleFavorites::settings() const
{
    QVariantMap dictionary = OneModule::settings();
    dictionary.insert(kPageDetails, m_pageDetails);
    return dictionary;
}

void ModuleFavorites::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    if (mainPageIdentifier().isNull())
        setMainPageIdentifier(defaultPage());
    // A new detail page at every load: the saved UUID is not read back.
    m_pageDetails = createView(QStringLiteral("PageNewsDetail"));
    refresh();
}

qint32 ModuleFavorites::templateType() const
{
    return mainPageIdentifier() == defaultPage() ? 0 : 1;
}

void ModuleFavorites::setTemplateType(qint32 type)
{
    if (type == 0)
        setPageTemplate(defaultPage());
    else if (type == 1)
        setPageTemplate(kSecondPage);
}

void ModuleFavorites::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

QVariantMap ModuleFavorites::itemSourceAtIndex(qint32) const
{
    return {{QStringLiteral("DataManagerItemTitle"), QStringLiteral("This will be the title of a favorite item")},
            {QStringLiteral("DataManagerItemDescription"), QStringLiteral("This will be the content of a favorite item.")}};
}
