/*
 * Builds a Facebook module's pages from templates and keeps what the inspector types: the account,
 * the page id and a filter that picks the page shown. setSettings makes the pages first, then
 * reads the keys, then hands the saved view settings to the page the filter chose, and settings
 * reads that same page back. Pages are looked up by UUID through viewForPageUUID, and every method
 * checks the lookup, so a missing page does no harm. The list rows are fixed placeholders, not
 * fetched items.
 */
#include "Modules/ModuleFacebook.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSimpleView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSListGeneric.h"
#include "Modules/CarriedSettings.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"
#include "Widgets/iOSFacebookFeed.h"

namespace {
namespace modulefacebook {

const QString kAccountName = QStringLiteral("AccountName");
const QString kPageID = QStringLiteral("PageID");
const QString kFilterType = QStringLiteral("FilterType");
const QString kPageFacebookEventDetail = QStringLiteral("PageFacebookEventDetail");
const QString kFacebookViewSettings = QStringLiteral("FacebookViewSettings");
const QString kFacebookFeedSettings = QStringLiteral("FacebookFeedSettings");
const QString kFacebookFeed = QStringLiteral("FacebookFeed");
const qint32 kPlaceholderRows = 10;

} // namespace modulefacebook
}

ModuleFacebook::ModuleFacebook() = default;

ModuleFacebook::~ModuleFacebook() = default;

QString ModuleFacebook::lastPathComponent(const QString& text)
{
    // A null text stays null, so a page id that was never set is still left out by settings.
    if (text.isNull())
        return {};
    const QStringList parts = text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "." and ".." still lead somewhere else.
    if (parts.isEmpty() || parts.last() == QLatin1String(".") || parts.last() == QLatin1String(".."))
        return QLatin1String("");
    return parts.last();
}

void ModuleFacebook::setPageID(const QString& pageID)
{
    m_pageID = pageID.isNull() ? QString() : lastPathComponent(pageID);
}

QString ModuleFacebook::pageOfFilter() const
{
    // Filter 1 gives the events page and 2 the albums; 0 and every other value, for example 7,
    // fall through to the feed.
    switch (m_filterType) {
    case 1:
        return m_pageEvents;
    case 2:
        return m_pageAlbums;
    default:
        return m_pageFeed;
    }
}

void ModuleFacebook::setFilterType(qint32 filterType)
{
    m_filterType = filterType;
    // The shown page is stored, not looked up later, so this must run after the pages are made;
    // otherwise it keeps a stale or empty UUID.
    m_pageMain = pageOfFilter();
}

QString ModuleFacebook::pageAtIndex(qint32) const
{
    return pageOfFilter();
}

QVariantMap ModuleFacebook::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    // The account and page id are written only when non-null. The filter is always written, so a
    // dictionary without it comes back with 0. The event page is written only when it has a UUID.
    if (!m_accountName.isNull())
        dictionary.insert(modulefacebook::kAccountName, m_accountName);
    if (!m_pageID.isNull())
        dictionary.insert(modulefacebook::kPageID, m_pageID);
    dictionary.insert(modulefacebook::kFilterType, WidgetKeys::integer(m_filterType));
    if (!m_pageEventDetail.isEmpty())
        dictionary.insert(modulefacebook::kPageFacebookEventDetail, m_pageEventDetail);

    QVariantMap shown;
    // Only a page that is an iOSSimpleView has settings to give; the feed item's settings are
    // nested inside the page's own.
    if (const auto* page = dynamic_cast<iOSSimpleView*>(viewForPageUUID(m_pageMain))) {
        shown = page->settings();
        if (const iOSView* feed = page->viewWithIdentifier(modulefacebook::kFacebookFeed))
            if (const QVariantMap feedSettings = feed->settings(); !feedSettings.isEmpty())
                shown.insert(modulefacebook::kFacebookFeedSettings, feedSettings);
    }
    ScreenSettings::put(dictionary, modulefacebook::kFacebookViewSettings, shown, m_readViewSettings);
    return dictionary;
}

void ModuleFacebook::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // The keys listed are the ones this method reads itself; m_carried keeps the rest for settings
    // to write back.
    m_carried = carriedSettings(settings, {modulefacebook::kAccountName, modulefacebook::kPageID, modulefacebook::kFilterType, modulefacebook::kPageFacebookEventDetail,
                                           modulefacebook::kFacebookViewSettings});

    // The first page of the template stays the module's first page in the
    // numbering (UUID-PageFacebookFeed_1), though the filter's page is shown.
    createView(defaultPage());
    m_pageFeed = createView(QStringLiteral("PageFacebookFeed"));
    m_pageEvents = createView(QStringLiteral("PageFacebookEvents"));
    m_pageEventDetail = createView(QStringLiteral("PageFacebookEventDetail"));
    m_pageAlbums = createView(QStringLiteral("PageFacebookAlbums"));

    // The keys are read only after the pages exist, because setFilterType picks among their UUIDs.
    m_accountName = SettingsValues::text(settings, modulefacebook::kAccountName);
    setPageID(SettingsValues::text(settings, modulefacebook::kPageID));
    setFilterType(SettingsValues::integer(settings, modulefacebook::kFilterType));

    // Applied after the filter is set, so the saved settings go to the page being shown. The feed
    // item is set only when both the item and its key exist.
    m_readViewSettings = SettingsValues::dictionary(settings, modulefacebook::kFacebookViewSettings);
    if (auto* page = dynamic_cast<iOSSimpleView*>(viewForPageUUID(m_pageMain)); page && m_readViewSettings) {
        page->setSettings(*m_readViewSettings);
        iOSView* feed = page->viewWithIdentifier(modulefacebook::kFacebookFeed);
        if (const auto feedSettings = SettingsValues::dictionary(*m_readViewSettings, modulefacebook::kFacebookFeedSettings); feed && feedSettings)
            feed->setSettings(*feedSettings);
    }
    refresh();
}

void ModuleFacebook::refresh()
{
    // Only the events page has a list to refresh; the other pages are left as they are drawn.
    if (const iOSView* events = viewForPageUUID(m_pageEvents))
        if (auto* list = dynamic_cast<iOSListGeneric*>(events->viewWithIdentifier(QStringLiteral("ListEvents"))))
            list->refresh();
}

void ModuleFacebook::refreshWithError(const QString& message)
{
    if (auto* events = dynamic_cast<iOSSimpleView*>(viewForPageUUID(m_pageEvents)))
        events->setAlertMessage(message);
}

void ModuleFacebook::applyTheme(const QVariantMap& theme)
{
    // m_pageMain is always one of the other three UUIDs, so that page gets the theme twice.
    for (const QString& uuid : {m_pageMain, m_pageFeed, m_pageEvents, m_pageAlbums})
        if (auto* page = dynamic_cast<iOSSimpleView*>(viewForPageUUID(uuid)))
            page->setTheme(theme);
    setTheme(theme);
}

qint64 ModuleFacebook::numberOfSourceItems() const
{
    return m_filterType == 0 || m_filterType == 1 ? modulefacebook::kPlaceholderRows : 0;
}

QVariantMap ModuleFacebook::itemSourceAtIndex(qint32) const
{
    // Every index gives the same placeholder title for its filter, and the albums filter gives an
    // empty item.
    if (m_filterType == 0)
        return {{DataManagerItemTitle, QStringLiteral("C'est un feed")}};
    if (m_filterType == 1)
        return {{DataManagerItemTitle, QStringLiteral("C'est un event")}};
    return {};
}
