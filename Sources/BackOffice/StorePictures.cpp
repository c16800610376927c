/*
 * Maps shop picture names to files in the project's picture folder or the cloud picture cache,
 * copies dropped pictures in under the MD5 of their bytes, and removes pictures that the local
 * shop no longer names. Every name is joined to its folder through PathComponent::child, and an
 * empty result means there is no picture. Thumbnails live in one static hash keyed by full path;
 * each entry is checked against the file's size and modification time before it is reused, and
 * clearThumbnails empties the hash.
 */
#include "BackOffice/StorePictures.h"

#include "App/LocalDataFile.h"
#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/PictureCopy.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/DataExtensions.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/AtomicFile.h"
#include "Platform/ImageReading.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/PathComponent.h"
#include "Store/LocalStore.h"
#include "Store/ParseStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>

namespace StorePictures {

namespace {

constexpr QSizeF kThumbnailSize(100, 80);

struct Thumbnail {
    QDateTime modified;
    // A fresh entry has size -1, which no real file has, so the first lookup of a path always
    // decodes it.
    qint64 size = -1;
    Image image;
};

QHash<QString, Thumbnail>& thumbnails()
{
    static QHash<QString, Thumbnail> cache; // main thread only
    return cache;
}

// Decodes straight to the thumbnail's size where the format allows it (JPEG
// does), so a 3 MB photograph costs a fraction of a full decode.
Image readThumbnail(const QString& path)
{
    QImageReader reader(path);
    // The header's size is before the camera's turn, and so is the box.
    const QSize full = reader.size();
    // The box is twice the thumbnail's size. Example: a 4000 x 3000 header is decoded straight to
    // 200 x 150 and then fitted into 100 x 80. A picture already inside the box is read at full
    // size, because an empty QSize is passed.
    QSize box(200, 160);
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        box.transpose();
    const bool large = full.isValid() && (full.width() > box.width() || full.height() > box.height());
    const QImage pixels = ImageReading::read(reader, large ? full.scaled(box, Qt::KeepAspectRatio) : QSize());
    // An unreadable file gives a null image, and thumbnail caches that null until the file's size
    // or time changes.
    if (pixels.isNull())
        return {};
    return ImageExtensions::imageByScalingProportionallyToFitSize(Image(pixels), kThumbnailSize);
}

}

QString imagesPath()
{
    const OneProject* project = OneModule::openProject();
    return project ? project->storeImagesPath() : QString();
}

std::optional<QString> copyPicture(const QString& source, QString* error)
{
    OneProject* project = OneModule::openProject();
    const QString folder = imagesPath();
    QFile file(source);
    if (!project || folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("No project is open.");
        return std::nullopt;
    }
    if (!PictureCopy::openSource(file, error))
        return std::nullopt;
    // The whole file is read to name it, so dropping the same bytes again copies to the same path.
    const QString name = DataExtensions::md5String(file.readAll());
    if (!project->copyFile(source, QDir(folder).filePath(name), error))
        return std::nullopt;
    return name;
}

std::optional<QString> takePicture(const QString& source)
{
    QString error;
    if (std::optional<QString> name = copyPicture(source, &error))
        return name;
    const QString message = Localized(QStringLiteral("STORE_PICTURE_NOT_COPIED")).arg(QFileInfo(source).fileName());
    const QString info = Localized(QStringLiteral("STORE_PICTURE_NOT_COPIED_INFO")).arg(error);
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showAlert(message, info, {});
    else
        logLine(message + QLatin1Char(' ') + info);
    return std::nullopt;
}

void removeUnused(const std::optional<QString>& name)
{
    const QString folder = imagesPath();
    // A name that PathComponent::child refuses gives an empty path, and nothing is removed.
    const QString path = name && !folder.isEmpty() ? PathComponent::child(folder, *name) : QString();
    // A file not read may name it.
    if (path.isEmpty() || LocalDataFile::anyNotRead())
        return;
    const LocalStore& shop = LocalStore::sharedManager();
    const QList<StoreCategoryPtr> categories = shop.arrayCategories();
    const QList<StoreProductPtr> products = shop.arrayRecords();
    // A picture still named by any category or product of the local shop is kept.
    if (std::any_of(categories.begin(), categories.end(), [&](const StoreCategoryPtr& c) { return c->imageName() == name; })
        || std::any_of(products.begin(), products.end(), [&](const StoreProductPtr& p) { return p->imageName() == name; }))
        return;
    if (const QString refused = AtomicFile::confinementError(path); !refused.isEmpty()) {
        logLine(refused);
        return;
    }
    // A file that is already gone counts as removed; only a failed removal is logged.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        logLine(QStringLiteral("Unused shop picture not removed: %1").arg(path));
}

Image picture(const QString& folder, const std::optional<QString>& name, const QSize& within)
{
    if (!name || folder.isEmpty())
        return {};
    const QString path = PathComponent::child(folder, *name);
    if (path.isEmpty())
        return {};
    return ImageReading::fitted(path, within);
}

Image thumbnail(const QString& folder, const std::optional<QString>& name)
{
    if (!name || folder.isEmpty())
        return {};
    const QString path = PathComponent::child(folder, *name);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    // A path that is no longer a file drops its cached thumbnail, so a file that comes back is
    // decoded fresh.
    if (!info.isFile()) {
        thumbnails().remove(path);
        return {};
    }
    // operator[] creates an empty entry on first use, and its size of -1 forces the read below.
    Thumbnail& kept = thumbnails()[path];
    const QDateTime modified = info.lastModified();
    if (kept.size != info.size() || kept.modified != modified) {
        kept.image = readThumbnail(path);
        kept.size = info.size();
        kept.modified = modified;
    }
    return kept.image;
}

Image cloudThumbnail(const std::optional<QString>& name)
{
    const Image cached = thumbnail(ParseStore::sharedManager().cacheImagesPath(), name);
    // The project folder is tried when the cache has no readable picture of that name.
    return cached.isNull() ? thumbnail(imagesPath(), name) : cached;
}

void clearThumbnails()
{
    thumbnails().clear();
}

}
