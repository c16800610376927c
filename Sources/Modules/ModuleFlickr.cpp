/*
 * Runs a Flickr module over three screens that all exist and fetch together: a list and a grid of
 * the photo sets and the photostream, plus a separate photo page. setSettings splits off the
 * carried keys, makes the screens and the page, gives them the saved view settings, reads the kind
 * and the account, and only then restarts the data managers. settings writes the same keys back,
 * using the copies read at load where a page gives nothing. pageAtIndex picks a screen from the
 * kind, the main page identifier and the index.
 */
#include "Modules/ModuleFlickr.h"

#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSimpleView.h"
#include "Modules/MyGenericFlickrPhotoStream.h"
#include "Modules/MyGenericFlickrSets.h"
#include "Modules/MyGenericFlickrSets_2.h"
#include "Modules/ScreenSettings.h"
#include "Modules/SettingsValues.h"
#include "Platform/OutsideServices.h"

namespace {
namespace moduleflickr {

const QString kFlickrType = QStringLiteral("FlickrType");
const QString kFlickrAccountName = QStringLiteral("FlickrAccountName");
const QString kPagePhotos = QStringLiteral("PagePhotos");
const QString kViewSettings = QStringLiteral("ViewSettings");
const QString kPhotosSetsSettings = QStringLiteral("PhotosSetsSettings");
const QString kSetsList = QStringLiteral("PagePhotosSets");
const QString kSetsGrid = QStringLiteral("PagePhotosSets_2");

iOSSimpleView* pageView(const QString& uuid)
{
    // Null when no view has the UUID or the view is not an iOSSimpleView, so callers check the
    // result before using it.
    return dynamic_cast<iOSSimpleView*>(MyGenericView::viewForPageUUID(uuid));
}

} // namespace moduleflickr
}

ModuleFlickr::ModuleFlickr() = default;

// The screens go before the module they point back to.
ModuleFlickr::~ModuleFlickr() = default;

bool ModuleFlickr::waitsForASetting() const
{
    // The error from require is thrown away: only whether the key is there matters. The account is
    // checked first, so with no account the key is never looked up.
    Error unused;
    return m_flickrAccountName.isEmpty() || !OutsideServices::require(OutsideServices::Setting::FlickrAPIKey, &unused);
}

QString ModuleFlickr::sampleAccount()
{
    const QString account = OutsideServices::value(OutsideServices::Setting::FlickrSampleAccount);
    // An empty setting becomes a null text.
    return account.isEmpty() ? QString() : account;
}

QString ModuleFlickr::pageAtIndex(qint32 index) const
{
    // Any non-zero kind, for example 2, gives the photostream page for every index. With kind 0,
    // index 0 with main page "PagePhotosSets_2" gives the grid's page and index 1 gives the photo
    // page. Index 2, or index 0 with a main page that is neither template, gives an empty text.
    if (m_flickrType != 0)
        return m_genericPhotoStream ? m_genericPhotoStream->pageMain() : QString();
    if (index == 0) {
        if (mainPageIdentifier() == moduleflickr::kSetsList && m_genericPhotoSets)
            return m_genericPhotoSets->pageMain();
        if (mainPageIdentifier() == moduleflickr::kSetsGrid && m_genericPhotoSets_2)
            return m_genericPhotoSets_2->pageMain();
        return {};
    }
    return index == 1 ? m_pagePhotoSetsDetails : QString();
}

qint32 ModuleFlickr::templateType() const
{
    return mainPageIdentifier() == moduleflickr::kSetsGrid ? 1 : 0;
}

void ModuleFlickr::setTemplateType(qint32 type)
{
    if (type == 0)
        setPageTemplate(moduleflickr::kSetsList);
    else if (type == 1)
        setPageTemplate(moduleflickr::kSetsGrid);
}

void ModuleFlickr::setPageTemplate(const QString& pageIdentifier)
{
    setMainPageIdentifier(pageIdentifier);
    applyTheme(theme());
    refresh();
}

QVariantMap ModuleFlickr::settings() const
{
    QVariantMap dictionary = m_carried;
    dictionary.insert(OneModule::settings());
    dictionary.insert(moduleflickr::kFlickrType, WidgetKeys::integer(m_flickrType));
    if (!m_flickrAccountName.isNull())
        dictionary.insert(moduleflickr::kFlickrAccountName, m_flickrAccountName);
    dictionary.insert(moduleflickr::kPagePhotos, m_pagePhotoSetsDetails);
    // Only the list screen's settings are saved; at load, the grid gets the same dictionary back.
    ScreenSettings::put(dictionary, moduleflickr::kViewSettings, m_genericPhotoSets ? m_genericPhotoSets->settings() : QVariantMap(), m_readViewSettings);
    // The photo page's settings go back where they are read from, so a
    // template's settings for it outlive the first save.
    const iOSSimpleView* photos = moduleflickr::pageView(m_pagePhotoSetsDetails);
    ScreenSettings::put(dictionary, moduleflickr::kPhotosSetsSettings, photos ? photos->settings() : QVariantMap(), m_readPhotosSetsSettings);
    return dictionary;
}

void ModuleFlickr::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    m_carried = settings;
    // The carried keys are the dictionary minus the base keys and the five keys this module reads.
    for (const QString& key : baseKeys())
        m_carried.remove(key);
    for (const QString& key : {moduleflickr::kFlickrType, moduleflickr::kFlickrAccountName, moduleflickr::kPagePhotos, moduleflickr::kViewSettings, moduleflickr::kPhotosSetsSettings})
        m_carried.remove(key);
    // An empty main page identifier, as in a new module, falls back to the list of sets.
    if (mainPageIdentifier().isEmpty())
        setMainPageIdentifier(moduleflickr::kSetsList);

    // The screens are made before the account is read: making one fetches nothing.
    m_genericPhotoSets = MyGenericFlickrSets::make(this);
    m_genericPhotoSets_2 = MyGenericFlickrSets_2::make(this);
    m_pagePhotoSetsDetails = createView(moduleflickr::kPagePhotos);
    m_genericPhotoStream = MyGenericFlickrPhotoStream::make(this);

    m_readViewSettings = SettingsValues::dictionary(settings, moduleflickr::kViewSettings);
    // Both set screens get the same saved view settings, or an empty map when there are none.
    m_genericPhotoSets->setSettings(m_readViewSettings.value_or(QVariantMap()));
    m_genericPhotoSets_2->setSettings(m_readViewSettings.value_or(QVariantMap()));
    m_readPhotosSetsSettings = SettingsValues::dictionary(settings, moduleflickr::kPhotosSetsSettings);
    if (m_readPhotosSetsSettings)
        if (iOSSimpleView* photos = moduleflickr::pageView(m_pagePhotoSetsDetails))
            photos->setSettings(*m_readPhotosSetsSettings);

    m_flickrType = SettingsValues::integer(settings, moduleflickr::kFlickrType);
    // A key that is present is taken as it is, even when empty; only a missing key, as in a new
    // module, gets the sample account.
    m_flickrAccountName = settings.contains(moduleflickr::kFlickrAccountName) ? SettingsValues::text(settings, moduleflickr::kFlickrAccountName)
                                                                : sampleAccount();
    // Last, so the fetch starts only after the kind and the account have been read.
    restartDataManager();
}

void ModuleFlickr::restartDataManager()
{
    if (m_genericPhotoSets)
        m_genericPhotoSets->startDataManager();
    if (m_genericPhotoSets_2)
        m_genericPhotoSets_2->startDataManager();
    if (m_genericPhotoStream)
        m_genericPhotoStream->startDataManager();
}

void ModuleFlickr::refresh()
{
    if (m_genericPhotoSets)
        m_genericPhotoSets->refresh();
    if (m_genericPhotoSets_2)
        m_genericPhotoSets_2->refresh();
    if (m_genericPhotoStream)
        m_genericPhotoStream->refresh();
}

void ModuleFlickr::applyTheme(const QVariantMap& theme)
{
    if (m_genericPhotoSets)
        m_genericPhotoSets->applyTheme(theme);
    if (m_genericPhotoSets_2)
        m_genericPhotoSets_2->applyTheme(theme);
    if (m_genericPhotoStream)
        m_genericPhotoStream->applyTheme(theme);
    setTheme(theme);
}

void ModuleFlickr::deleteModule()
{
    // Each screen is cast to the common base so that the braced list has one element type; screens
    // never made are skipped.
    for (MyGenericView* screen : {static_cast<MyGenericView*>(m_genericPhotoSets.get()),
                                  static_cast<MyGenericView*>(m_genericPhotoSets_2.get()),
                                  static_cast<MyGenericView*>(m_genericPhotoStream.get())}) {
        if (screen)
            screen->dropDataManager();
    }
}
