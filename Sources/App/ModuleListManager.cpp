/*
 * Holds a fixed table of the module kinds the user may add and turns it into ModuleModel rows.
 * Each row gets its picture from the resources, its localized description and one shared tile
 * colour. The table's order is the list's order.
 */
#include "App/ModuleListManager.h"

#include "Extensions/NSFlatUIColor.h"
#include "Platform/Localized.h"
#include "Platform/ResourceLocator.h"

namespace {
namespace modulelist {

// One kind: its shown title, the resource name of its picture, its page-template file, the kind
// name used as "identifier", and the key of its localized description.
struct Row {
    const char* title;
    const char* picture;
    const char* pageTemplate;
    const char* identifier;
    const char* descriptionKey;
};

// Several kinds share a page template or picture: the three video kinds use "ScreenVideos.xml",
// and "Store Location" reuses the map picture.
const Row kRows[] = {
    {"500px", "Feature500px", "ScreenPhotos.xml", "Module500px", "MODULE_500PX_DESC"},
    {"Browser", "FeatureBrowser", "ScreenBrowser.xml", "ModuleBrowser", "MODULE_BROWSER_DESC"},
    {"Contact", "FeatureContactFull", "ScreenContact.xml", "ModuleContactFull", "MODULE_CONTACT_DESC"},
    {"Dailymotion", "FeatureDailymotion", "ScreenVideos.xml", "ModuleDailymotion", "MODULE_DAILYMOTION_DESC"},
    {"Flickr", "FeatureFlickr", "ScreenPhotosSets.xml", "ModuleFlickr", "MODULE_FLICKR_DESC"},
    {"Infos", "FeatureInfos", "ScreenInfos.xml", "ModuleInfos", "MODULE_INFOS_DESC"},
    {"iTunes", "FeatureITunes", "ScreenSoundCloud.xml", "ModuleITunes", "MODULE_ITUNES_DESC"},
    {"Map Location", "FeatureMapLocation", "ScreenMapLocation.xml", "ModuleMapLocation", "MODULE_MAP_LOCATION_DESC"},
    {"Podcasts", "FeaturePodcasts", "ScreenPodcasts.xml", "ModulePodcasts", "MODULE_PODCAST_DESC"},
    {"RSS", "FeatureRSS", "ScreenNews.xml", "ModuleNewsRSS", "MODULE_RSS_DESC"},
    {"RSS Favorites", "FeatureFavorites", "ScreenFavorites.xml", "ModuleFavorites", "MODULE_RSS_FAVORITES_DESC"},
    {"Share & Rate", "FeatureShareRate", "ScreenShareRate.xml", "ModuleShareRate", "MODULE_SHARE_RATE_DESC"},
    {"SoundCloud", "FeatureSoundCloud", "ScreenSoundCloud.xml", "ModuleSoundCloud", "MODULE_SOUNDCLOUD_DESC"},
    {"Store", "FeatureStore", "ScreenGenericCategories.xml", "ModuleStore", "MODULE_STORE_DESC"},
    {"Store Account", "FeatureStoreAccount", "ScreenGenericCategories.xml", "ModuleStoreAccount", "MODULE_STORE_ACCOUNT_DESC"},
    {"Store Location", "FeatureMapLocation", "ScreenStoreLocation.xml", "ModuleStoreLocation", "MODULE_STORE_LOCATION_DESC"},
    {"Twitter", "FeatureTwitter", "ScreenTwitter.xml", "ModuleTwitter", "MODULE_TWITTER_DESC"},
    {"Vimeo", "FeatureVimeo", "ScreenVideos.xml", "ModuleVimeo", "MODULE_VIMEO_DESC"},
    {"Weather", "FeatureWeather", "ScreenWeather.xml", "ModuleWeather", "MODULE_WEATHER_DESC"},
    {"Wordpress", "FeatureWordPress", "ScreenNews.xml", "ModuleWordpress", "MODULE_WORDPRESS_DESC"},
    {"Youtube", "FeatureYouTube", "ScreenVideos.xml", "ModuleYouTube", "MODULE_YOUTUBE_DESC"},
};

// A picture missing from the resources leaves the row without one.
Image resourceImage(const char* name)
{
    // An empty path from ResourceLocator gives an empty Image instead of a read from nowhere.
    const QString path = ResourceLocator::shared().imagePath(QString::fromLatin1(name));
    return path.isEmpty() ? Image() : Image::fromFile(path);
}

} // namespace modulelist
}

ModuleListManager& ModuleListManager::sharedManager()
{
    // One manager for the whole run, made on the first call; it holds no state.
    static ModuleListManager manager;
    return manager;
}

QList<ModuleModel> ModuleListManager::availableModules() const
{
    QList<ModuleModel> rows;
    for (const modulelist::Row& row : modulelist::kRows) {
        // Titles are read as UTF-8 and may hold non-ASCII text; the other fields are read as
        // Latin-1.
        ModuleModel model(QString::fromUtf8(row.title), modulelist::resourceImage(row.picture), QString::fromLatin1(row.pageTemplate),
                          QString::fromLatin1(row.identifier));
        model.setDescModule(Localized(QString::fromLatin1(row.descriptionKey)));
        rows.append(model);
    }
    // The colour is set in a second pass over the finished list, and every row gets the same flat
    // colour.
    for (ModuleModel& row : rows)
        row.setBackgroundColor(NSFlatUIColor::belizeHoleColor());
    return rows;
}
