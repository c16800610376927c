#include "Platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppFolders {

namespace {
// Anything already at the path, even a file, counts as there: the caller who
// writes into it meets the failure, as with a folder that could not be made.
QString folderMadeOnDemand(const QString& path)
{
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

// The data folder's path, not made: a folder inside it is made with its
// parents, so asking the disk for the data folder first is one question too many.
QString documentFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Orvalis"));
}
}

QString tempPath()
{
    return QDir::tempPath();
}

QString documentPath()
{
    return folderMadeOnDemand(documentFolder());
}

QString cachePath()
{
    return documentPath();
}

QString imagesPath()
{
    return folderMadeOnDemand(QDir(documentFolder()).filePath(QStringLiteral("Images")));
}

QString storeCacheImagesPath()
{
    return folderMadeOnDemand(QDir(documentFolder()).filePath(QStringLiteral("Store/Images")));
}

}
