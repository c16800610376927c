/*
 * Stores the app-wide settings of the splash module and turns its named project pictures into the
 * icon and launch PNG files the app needs. settings() and setSettings() walk one table that pairs
 * each settings key with a string member, so reading and writing stay in step. Keys the module
 * does not own are kept in m_earlierKeys and written back. refresh() hands the launch picture
 * names to the splash canvas of the project's first view. The two generate methods look each
 * picture up through picture(), write every size through write(), and stop at the first error.
 */
#include "Modules/ModuleSplashscreen.h"

#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/iOSSplashScreen.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/Image.h"

#include <QDir>
#include <QUrl>

namespace {
namespace modulesplashscreen {

// Every error of this module has the domain "ModuleSplashscreen" and code 1; only the description
// tells them apart.
Error generationError(const QString& description)
{
    return Error{QStringLiteral("ModuleSplashscreen"), 1, description};
}

// The project picture of that name, or the error naming it.
std::optional<Image> picture(const QString& name, const QString& role, Error* error)
{
    // Without an open project the lookup gives a null QImage, so it takes the same error path as
    // an unreadable picture.
    const OneProject* project = OneModule::openProject();
    const QImage pixels = project ? project->imageWithName(name) : QImage();
    if (pixels.isNull()) {
        *error = generationError(QObject::tr("The %1 “%2” could not be read.").arg(role, name));
        return std::nullopt;
    }
    return Image(pixels);
}

// Writes the picture stretched to exactly that many pixels, or names the file.
std::optional<Error> write(const Image& image, const QString& fileName, const QSize& pixels)
{
    const OneProject* project = OneModule::openProject();
    // No open project and a project with an empty images path give the same error, and nothing is
    // written.
    const QString folder = project ? project->imagesPath() : QString();
    if (folder.isEmpty())
        return generationError(QObject::tr("“%1” could not be written: no project is open.").arg(fileName));
    const QString path = QDir(folder).filePath(fileName);
    // The target size is given in pixels, so one 1024-pixel source written for size 29 becomes a
    // 29 × 29 file.
    if (!ImageExtensions::writePNGToURL(image, QUrl::fromLocalFile(path), QSizeF(pixels)))
        return generationError(QObject::tr("“%1” could not be written.").arg(path));
    return std::nullopt;
}

} // namespace modulesplashscreen
}

const QList<int>& ModuleSplashscreen::iconSizes()
{
    // Eighteen sizes, largest first; generateIcons writes them in this order, so a failed write
    // leaves the larger files already written.
    static const QList<int> sizes{1024, 512, 192, 180, 152, 144, 120, 96, 87, 80, 76, 72, 60, 58, 48, 40, 36, 29};
    return sizes;
}

QString ModuleSplashscreen::iconFileName(int size)
{
    // Size 180, for example, gives "Icon_180.png".
    return QStringLiteral("Icon_%1.png").arg(size);
}

// The string properties with their settings keys, in the order they are read.
const QList<std::pair<const char*, QString ModuleSplashscreen::*>>& ModuleSplashscreen::keyedFields()
{
    // Seven key and member pairs; a new string property needs only a row here to be both read and
    // written.
    static const QList<std::pair<const char*, QString ModuleSplashscreen::*>> fields{
        {"IPhone4Splashscreen", &ModuleSplashscreen::m_iPhone4ImageName},
        {"IPhone6PlusSplashscreen", &ModuleSplashscreen::m_iPhone6PlusImageName},
        {"Icon512", &ModuleSplashscreen::m_iconName},
        {"AppIdentifier", &ModuleSplashscreen::m_appIdentifier},
        {"AppStoreID", &ModuleSplashscreen::m_appStoreID},
        {"FlurryAppKey", &ModuleSplashscreen::m_flurryAppKey},
        {"GoogleAnalyticsTrackingID", &ModuleSplashscreen::m_googleAnalyticsTrackingID},
    };
    return fields;
}

QVariantMap ModuleSplashscreen::settings() const
{
    // The kept keys go in first, so base and module keys inserted after them win over any of the
    // same name.
    QVariantMap dictionary = m_earlierKeys;
    dictionary.insert(OneModule::settings());
    // A null page name is written as the default page, so "PageMain" is present in every
    // dictionary.
    dictionary.insert(QStringLiteral("PageMain"), m_pageMain.isNull() ? defaultPage() : m_pageMain);
    for (const auto& [key, field] : keyedFields()) {
        // Null strings are left out but empty non-null ones are written; since setSettings turns a
        // missing key into a null string, a save after a load keeps absent keys absent.
        if (!(this->*field).isNull())
            dictionary.insert(QLatin1String(key), this->*field);
    }
    return dictionary;
}

void ModuleSplashscreen::setSettings(const QVariantMap& settings)
{
    OneModule::setSettings(settings);
    // The UUID is fixed after the base class has read the settings, whatever they held.
    setUUID(QStringLiteral("UUID-SplashScreen"));
    createView(defaultPage());
    m_pageMain = defaultPage();
    // Older projects keep the app's name and earlier launch pictures here;
    // nothing reads them now, but a save must not drop them.
    m_earlierKeys = settings;
    // What remains after these removals, and the removal of each keyed field below, is exactly the
    // set of keys written back unchanged.
    for (const QString& key : baseKeys())
        m_earlierKeys.remove(key);
    m_earlierKeys.remove(QStringLiteral("PageMain"));
    for (const auto& [key, field] : keyedFields()) {
        const QVariant value = settings.value(QLatin1String(key));
        // A present value is converted with toString(); a missing key leaves the member null.
        this->*field = value.isValid() ? value.toString() : QString();
        m_earlierKeys.remove(QLatin1String(key));
    }
    // Pushes the launch picture names just read to the splash page.
    refresh();
}

void ModuleSplashscreen::refresh()
{
    const OneProject* project = openProject();
    const BasicView* page = project ? project->viewAtIndex(0) : nullptr;
    // Only a first view whose canvas root item is an iOSSplashScreen is updated; any other case
    // returns without a change.
    auto* splash = page && page->canvas() ? dynamic_cast<iOSSplashScreen*>(page->canvas()->rootItem()) : nullptr;
    if (!splash)
        return;
    splash->setRetinaImageName(m_iPhone4ImageName);
    splash->setIPhone6PlusImageName(m_iPhone6PlusImageName);
    splash->refresh();
}

std::optional<Error> ModuleSplashscreen::generateIcons() const
{
    // No icon name writes nothing and returns no error.
    if (m_iconName.isEmpty())
        return std::nullopt;
    // Filled in only when picture() fails.
    Error error;
    const std::optional<Image> icon = modulesplashscreen::picture(m_iconName, QObject::tr("app icon"), &error);
    if (!icon)
        return error;
    // All eighteen files come from the one picture read above.
    for (int size : iconSizes()) {
        if (std::optional<Error> failed = modulesplashscreen::write(*icon, iconFileName(size), QSize(size, size)))
            return failed;
    }
    return std::nullopt;
}

std::optional<Error> ModuleSplashscreen::generateSplashScreens() const
{
    Error error;
    // The two launch pictures are handled one after the other; a failure in the first returns
    // before the second set is written.
    if (!m_iPhone4ImageName.isEmpty()) {
        const std::optional<Image> small = modulesplashscreen::picture(m_iPhone4ImageName, QObject::tr("640 × 960 launch picture"), &error);
        if (!small)
            return error;
        // This file keeps the picture's own size, so it is written unscaled.
        if (std::optional<Error> failed = modulesplashscreen::write(*small, QStringLiteral("SplashScreen_640_960.png"), small->pixelSize()))
            return failed;
    }
    if (!m_iPhone6PlusImageName.isEmpty()) {
        const std::optional<Image> large = modulesplashscreen::picture(m_iPhone6PlusImageName, QObject::tr("1242 × 2208 launch picture"), &error);
        if (!large)
            return error;
        // Three scaled sizes and one at the picture's own size; a 1242 × 2208 picture is written
        // unscaled as the last file.
        const QList<std::pair<const char*, QSize>> files{{"SplashScreen_640_1136.png", QSize(640, 1136)},
                                                          {"SplashScreen_750_1334.png", QSize(750, 1334)},
                                                          {"SplashScreen_828_1472.png", QSize(828, 1472)},
                                                          {"SplashScreen_1242_2208.png", large->pixelSize()}};
        for (const auto& [name, pixels] : files) {
            if (std::optional<Error> failed = modulesplashscreen::write(*large, QLatin1String(name), pixels))
                return failed;
        }
    }
    return std::nullopt;
}
