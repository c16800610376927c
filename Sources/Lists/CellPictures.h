#pragma once

#include "Platform/Image.h"

#include <QSizeF>
#include <QString>

class OVImageView;

// The shop and catalog cells read their items' pictures from folders of the
// project by the name the item gives. Item values come from imported files
// and cloud records, so a name counts only as one entry of the folder: a
// path ("../x", "a/b") reads nothing.
namespace CellPictures {

// The picture named in folder, for a view of the shown size in points: a
// larger file is decoded at the size that view draws it on the screen,
// keeping the whole file's size in points. Null when the name is no plain
// file name, the folder is not given, or the file is missing or no picture.
Image pictureInFolder(const QString& folder, const QString& name, const QSizeF& shown);

// The size in points at which the view shows a picture it is given: its
// bounds; none (the largest a cell can need) where it draws pictures at
// their own size. Read once its image mode is set.
QSizeF shownSize(const OVImageView& view);

// The picture from the image folder, else from the cache folder.
Image pictureInFolders(const QString& imagePath, const QString& cachePath, const QString& name, const QSizeF& shown);

}
