#pragma once

#include "Platform/Image.h"

#include <QString>

// The shop and catalog cells read their items' pictures from folders of the
// project by the name the item gives. Item values come from imported files
// and cloud records, so a name counts only as one entry of the folder: a
// path ("../x", "a/b") reads nothing.
namespace CellPictures {

// The picture named in folder; null when the name is no plain file name, the
// folder is not given, or the file is missing or no picture.
Image pictureInFolder(const QString& folder, const QString& name);

// The picture from the image folder, else from the cache folder.
Image pictureInFolders(const QString& imagePath, const QString& cachePath, const QString& name);

}
