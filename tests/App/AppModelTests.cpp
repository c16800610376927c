/*
 * Unit tests for the application-level models: the delegate's folder paths, which must sit under
 * the Qt test-mode data location and be created when asked for; the device singleton, which each
 * newly constructed OVDevice replaces; and the theme's settings map. For the theme, the tests
 * check what a fresh theme writes, the defaults filled in on load, how type values are clamped,
 * the navigation bar picture names that round-trip, and the default fonts. The last theme picture
 * test works on the process-wide defaultTheme(), so what it leaves behind is visible to anything
 * run after it.
 */
#include "App/OVDevice.h"
#include "App/OneCustomTheme.h"
#include "App/OrvAppDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// QColor::name(HexRgb) gives "#rrggbb" in lower case, so the '#' is dropped and the rest
// upper-cased to match the stored form, e.g. "#007aff" becomes "007AFF".
QString hexOf(const QColor& color)
{
    return color.name(QColor::HexRgb).mid(1).toUpper();
}

TEST(OrvAppDelegate, FoldersAreStableAndMadeOnDemand)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Test mode puts the locations under a ".qttest" folder; without this guard, the
    // removeRecursively below could delete real user data.
    ASSERT_TRUE(data.contains(".qttest")) << "tests must not touch the user's folders";
    // Removed first, so the isDir checks below prove the path getters create the folders
    // themselves.
    QDir(data + "/Orvalis").removeRecursively();

    EXPECT_EQ(OrvAppDelegate::documentPath(), data + "/Orvalis");
    EXPECT_EQ(OrvAppDelegate::documentPath(), OrvAppDelegate::documentPath());
    EXPECT_EQ(OrvAppDelegate::cachePath(), OrvAppDelegate::documentPath());
    EXPECT_EQ(OrvAppDelegate::imagesPath(), data + "/Orvalis/Images");
    EXPECT_EQ(OrvAppDelegate::storeCacheImagesPath(), data + "/Orvalis/Store/Images");
    for (const QString& folder : {OrvAppDelegate::imagesPath(), OrvAppDelegate::storeCacheImagesPath()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(OrvAppDelegate::tempPath(), QDir::tempPath());
}

TEST(OVDevice, NewDeviceBecomesTheSharedOne)
{
    OVDevice* first = OVDevice::mainDevice();
    ASSERT_TRUE(first);
    EXPECT_EQ(OVDevice::mainDevice(), first);
    first->setRetina(true);
    {
        // A newly constructed device becomes mainDevice() at once and starts from zero state:
        // retina is false even though the first device had it set.
        OVDevice second;
        EXPECT_EQ(OVDevice::mainDevice(), &second);
        EXPECT_FALSE(second.retina());
        EXPECT_EQ(second.screenWidth(), 0);
        EXPECT_EQ(second.orientation(), 0);
    }
    // Once the second device is destroyed, mainDevice() must still return a device rather than
    // null.
    EXPECT_TRUE(OVDevice::mainDevice()) << "a device is always there";
}

TEST(OneCustomTheme, StartsEmptyAndWritesOnlyTypes)
{
    OneCustomTheme theme;
    // A theme never loaded writes only the four type keys, each 0, and no colours.
    EXPECT_EQ(theme.themeSettings(), (QVariantMap{{"StatusBarType", qint64(0)}, {"NavigationBarType", qint64(0)},
                                                  {"ToolBarStyle", qint64(0)}, {"TabBarStyle", qint64(0)}}));
}

TEST(OneCustomTheme, MissingSettingsGiveTheDefaults)
{
    OneCustomTheme theme;
    // An empty map is enough to fill in every default: navigation bar type 4, bar styles 2, and
    // the stock colours.
    theme.setThemeSettings({});
    EXPECT_EQ(theme.themeSettings(),
              (QVariantMap{{"StatusBarType", qint64(0)}, {"NavigationBarType", qint64(4)}, {"ToolBarStyle", qint64(2)},
                           {"TabBarStyle", qint64(2)}, {"NavigationBarColor", "FFFFFF"},
                           {"NavigationBarTextColor", "000000"}, {"ToolBarTintColor", "FFFFFF"},
                           {"ToolBarTextTintColor", "929292"}, {"ToolBarSelectedColor", "007AFF"},
                           {"TabBarTintColor", "FFFFFF"}, {"TabBarTextTintColor", "929292"},
                           {"TabBarSelectedColor", "007AFF"}}));
    EXPECT_EQ(hexOf(OneCustomTheme::defaultToolBarTextColor()), "929292");
    EXPECT_EQ(hexOf(OneCustomTheme::defaultTabBarSelectedColor()), "007AFF");
}

TEST(OneCustomTheme, TypesAreBroughtIntoRange)
{
    struct Row {
        const char* key;
        qint64 stored;
        int loaded;
    };
    // Each row is a stored value and the value read back. NavigationBarType keeps only 2 and turns
    // 1, 3 and 5 into 4; ToolBarStyle 0 becomes 1 and 3 becomes 2; StatusBarType 9 is kept as is.
    const Row rows[] = {
        {"NavigationBarType", 1, 4}, {"NavigationBarType", 2, 2}, {"NavigationBarType", 3, 4},
        {"NavigationBarType", 5, 4}, {"ToolBarStyle", 0, 1},      {"ToolBarStyle", 1, 1},
        {"ToolBarStyle", 3, 2},      {"TabBarStyle", 0, 1},       {"TabBarStyle", 7, 2},
        {"StatusBarType", 9, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " " + std::to_string(row.stored));
        OneCustomTheme theme;
        // For the ToolBarStyle rows, insert overwrites this entry; for the other keys it is a
        // stray 0 that must not change their result.
        QVariantMap settings{{"ToolBarStyle", qint64(0)}}; // never leaks into the other bars
        settings.insert(row.key, row.stored);
        theme.setThemeSettings(settings);
        EXPECT_EQ(theme.themeSettings().value(row.key).toInt(), row.loaded);
    }
}

TEST(OneCustomTheme, OneColourKeepsItsValueAndThePictureIsEachProjectsOwn)
{
    // This is the shared theme, and each setThemeSettings call replaces its whole state, as the
    // later loads show.
    OneCustomTheme& theme = OneCustomTheme::defaultTheme();
    theme.setThemeSettings({{"NavigationBarColor", "FF0000"}});
    EXPECT_EQ(theme.navigationBarColor(), QColor(255, 0, 0));
    EXPECT_EQ(theme.navigationBarTextColor(), QColor(0, 0, 0));
    EXPECT_EQ(theme.toolbarTextColor(), QColor(146, 146, 146));
    EXPECT_EQ(theme.navigationBarType(), 4);
    EXPECT_FALSE(theme.themeSettings().contains("NavigationBarBackground"));

    // The picture's two names travel with the theme, for the screens' bars to draw.
    theme.setNavBarImageName("navbar.png");
    const QVariantMap written = theme.themeSettings();
    EXPECT_EQ(written.value("NavigationBarBackground"), "navbar.png");
    EXPECT_EQ(written.value("NavigationBarBackground-Retina"), "navbar@2x.png");
    theme.setThemeSettings({{"TabBarTintColor", "336699"}});
    // Loading settings that have no NavigationBarBackground clears the picture name left over from
    // the earlier load.
    EXPECT_EQ(theme.navBarImageName(), QString()) << "another project's picture is not this one's";
    theme.setThemeSettings(written);
    EXPECT_EQ(theme.navBarImageName(), "navbar.png");
    EXPECT_EQ(theme.themeSettings(), written);
    theme.setThemeSettings({{"TabBarTintColor", "336699"}});
    EXPECT_EQ(theme.themeSettings().value("TabBarTintColor"), "336699");
    // The earlier FF0000 is not kept: a key missing from the loaded map falls back to its default.
    EXPECT_EQ(theme.themeSettings().value("NavigationBarColor"), "FFFFFF");
}

TEST(OneCustomTheme, DefaultFonts)
{
    EXPECT_EQ(OneCustomTheme::defaultFontWithSize(13).pixelSize(), 13);
    EXPECT_FALSE(OneCustomTheme::defaultFontWithSize(13).bold());
    EXPECT_TRUE(OneCustomTheme::defaultBoldFontWithSize(17).bold());
    EXPECT_EQ(OneCustomTheme::defaultBoldFontWithSize(17).pixelSize(), 17);
}

}
