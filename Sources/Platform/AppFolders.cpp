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
}

QString tempPath()
{
    return QDir::tempPath();
}

QString documentPath()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folderMadeOnDemand(QDir(base).filePath(QStringLiteral("Orvalis")));
}

QString cachePath()
{
    return documentPath();
}

QString imagesPath()
{
    return folderMadeOnDemand(QDir(documentPath()).filePath(QStringLiteral("Images")));
}

QString storeCacheImagesPath()
{
    return folderMadeOnDemand(QDir(cachePath()).filePath(QStringLiteral("Store/Images")));
}

}
