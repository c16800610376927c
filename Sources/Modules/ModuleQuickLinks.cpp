/*
 * Keeps the module's shortcut links, each a map of title, image, link and an active flag, and
 * builds one list screen that shows the active ones. setSettings takes the saved list, appends any
 * default whose title it lacks, reads the page settings and restarts the screen.
 * numberOfSourceItems and itemSourceAtIndex see only active links, in order, while the quickLink
 * methods work on every link. settings() writes the whole list, active or not.
 */
#include "Modules/ModuleQuickLinks.h"

#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericQuickLinks.h"

#include <algorithm>

namespace {
namespace modulequicklinks {
const QString kQuickLinks = QStringLiteral("QuickLinks");
const QString kQuickLinksSettings = QStringLiteral("QuickLinksSettings");
const QString kTitle = QStringLiteral("Title");
const QString kActive = QStringLiteral("Active");

// A link that is not a map, or that lacks the flag, counts as inactive, because the lookup then
// gives an invalid value that converts to false.
bool isActive(const QVariant& link)
{
    return link.toMap().value(kActive).toBool();
}
} // namespace modulequicklinks
}

ModuleQuickLinks::ModuleQuickLinks() = default;
ModuleQuickLinks::~ModuleQuickLinks() = default;

QVariantList ModuleQuickLinks::defaultQuickLinks()
{
    // Each row gives the title, the image file and the link, in that order, for the maps built
    // below.
    static const char* const links[][3] = {
        {"Mail", "QuickLinksMail.png", "contact@example.com"},
        {"Internet", "QuickLinksWeb.png", "www.example.com"},
        {"Facebook", "QuickLinksFacebook.png", "www.facebook.com"},
        {"Twitter", "QuickLinksTwitter.png", "www.twitter.com"},
        {"Instagram", "QuickLinksInstagram.png", "www.instagram.com"},
        {"Pinterest", "QuickLinksPinterest.png", "www.pinterest.com"},
        {"Google Plus", "QuickLinksGooglePlus.png", "plus.google.com"},
        {"LinkedIn", "QuickLinksLinkedIn.png", "www.linkedin.com"},
    };
    QVariantList list;
    for (const auto& [title, image, link] : links)
        list.append(QVariantMap{{modulequicklinks::kTitle, QString::fromUtf8(title)},
                                {QStringLiteral("Image"), QString::fromUtf8(image)},
                                {QStringLiteral("Link"), QString::fromUtf8(link)},
                                {modulequicklinks::kActive, true}});
    return list;
}

QString ModuleQuickLinks::pageAtIndex(qint32) const
{
    return m_genericQuickLinks ? m_genericQuickLinks->pageMain() : QString();
}

QVariantMap ModuleQuickLinks::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // The list is written even when empty.
    dictionary.insert(modulequicklinks::kQuickLinks, m_quickLinks);
    // Page settings come from the live screen or, when those are empty, from the copy read at
    // load; an empty result writes no key.
    QVariantMap page = m_genericQuickLinks ? m_genericQuickLinks->settings() : QVariantMap();
    if (page.isEmpty() && m_readPageSettings)
        page = *m_readPageSettings;
    if (!page.isEmpty())
        dictionary.insert(modulequicklinks::kQuickLinksSettings, page);
    return dictionary;
}

void ModuleQuickLinks::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {modulequicklinks::kQuickLinks, modulequicklinks::kQuickLinksSettings});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());
    m_genericQuickLinks = std::make_shared<MyGenericQuickLinks>();
    m_genericQuickLinks->initWithModule(this);

    const QVariantList defaults = defaultQuickLinks();
    // A saved list keeps its order, and each default whose title is missing from it is appended
    // after it, active. For example, a saved list holding only the first default gets the other
    // seven appended. Titles are compared exactly, so a renamed default comes back next to the
    // renamed entry.
    if (settings.contains(modulequicklinks::kQuickLinks)) {
        // A value that does not convert to a list gives an empty list, and all eight defaults are
        // then appended.
        m_quickLinks = settings.value(modulequicklinks::kQuickLinks).toList();
        for (const QVariant& fallback : defaults) {
            const QString title = fallback.toMap().value(modulequicklinks::kTitle).toString();
            const bool saved = std::any_of(m_quickLinks.cbegin(), m_quickLinks.cend(), [&](const QVariant& link) {
                return link.toMap().value(modulequicklinks::kTitle).toString() == title;
            });
            if (!saved)
                m_quickLinks.append(fallback);
        }
    } else {
        m_quickLinks = defaults;
    }

    // Cleared first so that a load without the key forgets page settings read by an earlier load.
    m_readPageSettings.reset();
    const QVariant page = settings.value(modulequicklinks::kQuickLinksSettings);
    // Only a real map is taken; a value of any other type is ignored and the screen's settings are
    // left unset.
    if (page.typeId() == QMetaType::QVariantMap) {
        m_readPageSettings = page.toMap();
        m_genericQuickLinks->setSettings(*m_readPageSettings);
    }
    // The screen reloads with the links just read.
    restartDataManager();
}

void ModuleQuickLinks::restartDataManager()
{
    if (m_genericQuickLinks)
        m_genericQuickLinks->startDataManager();
}

void ModuleQuickLinks::applyTheme(const QVariantMap& theme)
{
    if (m_genericQuickLinks)
        m_genericQuickLinks->applyTheme(theme);
    setTheme(theme);
}

QVariantMap ModuleQuickLinks::quickLinkAtIndex(qint32 index) const
{
    // An out-of-range index gives an empty map.
    return index >= 0 && index < m_quickLinks.size() ? m_quickLinks[index].toMap() : QVariantMap();
}

void ModuleQuickLinks::insertObject(const QVariantMap& link, qint32 index)
{
    // The index is clamped, so a negative index inserts at the front and one past the end appends;
    // for example, index 12 on 8 links appends the new link as the ninth.
    m_quickLinks.insert(std::clamp<qsizetype>(index, 0, m_quickLinks.size()), link);
}

void ModuleQuickLinks::removeObjectAtIndex(qint32 index)
{
    // An out-of-range index is ignored.
    if (index >= 0 && index < m_quickLinks.size())
        m_quickLinks.removeAt(index);
}

qint64 ModuleQuickLinks::numberOfSourceItems() const
{
    // Only active links are counted, so the result can be smaller than numberOfQuickLinks.
    return std::count_if(m_quickLinks.cbegin(), m_quickLinks.cend(), modulequicklinks::isActive);
}

QVariantMap ModuleQuickLinks::itemSourceAtIndex(qint32 index) const
{
    // The index counts active links only: because of the &&, seen is incremented only for active
    // links. With links active, inactive, active, index 1 returns the third link.
    qint32 seen = 0;
    for (const QVariant& link : m_quickLinks) {
        if (modulequicklinks::isActive(link) && seen++ == index)
            return link.toMap();
    }
    // A negative or too large index gives an empty map.
    return {};
}
