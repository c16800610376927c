#pragma once

#include <QString>

// The application delegate. Its class operations give the application's own
// folders, outside any project: the per-module image caches and the cloud
// shop's image cache. Every path is computed afresh on each call.
class OrvAppDelegate {
public:
    // The process's temporary folder.
    static QString tempPath();
    // The application's data folder ("Orvalis" in the user's data folder), created when missing.
    static QString documentPath();
    // The same folder as documentPath.
    static QString cachePath();
    // documentPath/Images: parent of the per-module image caches, created when missing.
    static QString imagesPath();
    // cachePath/Store/Images: the cloud shop's image cache, created when missing.
    static QString storeCacheImagesPath();
};
