#include "Platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace AppFolders {

namespace {
// The folders seen or made within the thread's outermost KnownFolders scope;
// null outside any.
thread_local QSet<QString>* knownFolders = nullptr;

// The data folder's path, not made: a folder inside it is made with its
// parents, so asking the disk for the data folder first is one question too many.
QString documentFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Orvalis"));
}
}

QString folderMadeOnDemand(const QString& path)
{
    if (knownFolders && knownFolders->contains(path))
        return path;
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    if (knownFolders)
        knownFolders->insert(path);
    return path;
}

KnownFolders::KnownFolders()
    : m_outermost(knownFolders == nullptr)
{
    if (m_outermost)
        knownFolders = new QSet<QString>;
}

KnownFolders::~KnownFolders()
{
    if (m_outermost) {
        delete knownFolders;
        knownFolders = nullptr;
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
