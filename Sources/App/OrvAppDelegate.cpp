#include "App/OrvAppDelegate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Anything already at the path, even a file, counts as there: the caller who
// writes into it meets the failure, as with a folder that could not be made.
QString folderMadeOnDemand(const QString& path)
{
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}
}

QString OrvAppDelegate::tempPath()
{
    return QDir::tempPath();
}

QString OrvAppDelegate::documentPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folderMadeOnDemand(QDir(base).filePath(QStringLiteral("Orvalis")));
}

QString OrvAppDelegate::cachePath()
{
    return documentPath();
}

QString OrvAppDelegate::imagesPath()
{
    return folderMadeOnDemand(QDir(documentPath()).filePath(QStringLiteral("Images")));
}

QString OrvAppDelegate::storeCacheImagesPath()
{
    return folderMadeOnDemand(QDir(cachePath()).filePath(QStringLiteral("Store/Images")));
}
