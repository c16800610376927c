#pragma once

#include <QString>

// The application's own folders, outside any project: the per-module image
// caches and the cloud shop's image cache. The application delegate answers
// its class operations from here; the download queue, the file transfer, the
// feeds and the shop store ask here without going through the application.
// Every path is computed afresh on each call, from the XDG locations (tests
// put QStandardPaths in test mode).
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

}
