#pragma once

#include <QString>

// The application's own folders, outside any project: the per-module image
// caches and the cloud shop's image cache. The application delegate answers
// its class operations from here; the download queue, the file transfer, the
// feeds and the shop store ask here without going through the application.
// Every path is computed afresh on each call, from the XDG locations (tests
// put QStandardPaths in test mode), and a folder is asked of the disk at each
// call, so that one removed while the application runs is made again; only
// within a KnownFolders scope is a folder asked once.
namespace AppFolders {

// The process's temporary folder.
QString tempPath();
// The application's data folder ("Orvalis" in the user's data folder), created when missing.
QString documentPath();
// The same folder as documentPath.
QString cachePath();
// documentPath/Images: parent of the per-module image caches, created when missing.
QString imagesPath();
// cachePath/Store/Images: the cloud shop's image cache, created when missing.
QString storeCacheImagesPath();

// The folder at the path, created with its parents when missing. Anything
// already there, even a file, counts as there: whoever writes into it meets
// the failure, as with a folder that could not be made.
QString folderMadeOnDemand(const QString& path);

// While one lives on a thread, each folder that thread asks for is asked of
// the disk once: a project's modules, made in one go at open, ask for the
// same few folders many times over. Scopes nest; the outermost one's memory
// serves them all and goes with it.
class KnownFolders {
public:
    KnownFolders();
    ~KnownFolders();
    KnownFolders(const KnownFolders&) = delete;
    KnownFolders& operator=(const KnownFolders&) = delete;

private:
    bool m_outermost;
};

}
