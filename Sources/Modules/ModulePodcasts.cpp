/*
 * Loads and saves a podcast module. The list screen is made through its factory and fetches the
 * feed; the second page is made from the episode template and is tracked only by the identifier
 * that createView returns. setSettings builds both, reads the feed address and the list's page
 * settings, and then starts the fetch. deleteModule drops the list's data managers, and unknown
 * keys are carried and written back under the keys this kind writes.
 */
#include "Modules/ModulePodcasts.h"

#include "Canvas/iOSSimpleView.h"
#include "Modules/CarriedSettings.h"
#include "Modules/MyGenericPodcasts.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"

namespace {
namespace modulepodcasts {

const QString kPagePodcastsDetails = QStringLiteral("PagePodcastsDetails");
const QString kPodcastURL = QStringLiteral("PodcastURL");
const QString kViewSettings = QStringLiteral("ViewSettings");

} // namespace modulepodcasts
}

ModulePodcasts::ModulePodcasts() = default;

// The screen, and the manager it owns, go before the module they point back to.
ModulePodcasts::~ModulePodcasts() = default;

QString ModulePodcasts::pageAtIndex(qint32 index) const
{
    // Index 0 is the list page and 1 the episode page; any other index, or 0 before setSettings,
    // gives an empty identifier.
    if (index == 0)
        return m_genericPodcasts ? m_genericPodcasts->pageMain() : QString();
    return index == 1 ? m_pagePodcastsDetails : QString();
}

QVariantMap ModulePodcasts::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // The episode page key is written only once a page exists; the feed address is written
    // whenever it is non-null, so an empty but set address survives a round trip.
    if (!m_pagePodcastsDetails.isEmpty())
        dictionary.insert(modulepodcasts::kPagePodcastsDetails, m_pagePodcastsDetails);
    if (!m_podcastURL.isNull())
        dictionary.insert(modulepodcasts::kPodcastURL, m_podcastURL);
    ScreenSettings::put(dictionary, modulepodcasts::kViewSettings, m_genericPodcasts ? m_genericPodcasts->settings() : QVariantMap(),
                        m_readViewSettings);
    return dictionary;
}

void ModulePodcasts::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = carriedSettings(settings, {modulepodcasts::kPagePodcastsDetails, modulepodcasts::kPodcastURL, modulepodcasts::kViewSettings});
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(defaultPage());

    // The screen comes first because the page settings and the fetch below both go to it.
    m_genericPodcasts = MyGenericPodcasts::make(this);
    // Each load makes a new episode page, whatever identifier the dictionary held under its key.
    m_pagePodcastsDetails = createView(QStringLiteral("PagePodcastsDetail"));
    m_podcastURL = SettingsValues::text(settings, modulepodcasts::kPodcastURL);
    m_readViewSettings = SettingsValues::dictionary(settings, modulepodcasts::kViewSettings);
    if (m_readViewSettings)
        m_genericPodcasts->setSettings(*m_readViewSettings);
    // The fetch starts last, after the address is read, so it uses this load's address.
    restartDataManager();
}

void ModulePodcasts::restartDataManager()
{
    if (m_genericPodcasts)
        m_genericPodcasts->startDataManager();
}

void ModulePodcasts::applyTheme(const QVariantMap& theme)
{
    if (m_genericPodcasts)
        m_genericPodcasts->applyTheme(theme);
    // The episode page is themed only when its view is an iOSSimpleView; no view, or a view of
    // another kind, is skipped.
    if (auto* detail = dynamic_cast<iOSSimpleView*>(viewForPageUUID(m_pagePodcastsDetails)))
        detail->setTheme(theme);
    setTheme(theme);
}

void ModulePodcasts::deleteModule()
{
    // Only the list's managers are dropped; the screen itself stays until the module is destroyed.
    if (m_genericPodcasts)
        m_genericPodcasts->dropDataManager();
}
