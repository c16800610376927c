#pragma once

#include "Platform/Image.h"

#include <QSize>
#include <QString>
#include <optional>

// The shop's pictures: files in the project's "Images/Store" folder named by
// the MD5 of their bytes (32 upper-case hexadecimal digits, no extension), so
// that dropping the same picture twice gives one file.
//
// A picture name read from "Store.xml" or from the cloud is only ever joined
// to a folder as one path component: a name that would climb out of the
// folder gives no picture.
namespace StorePictures {

// The open project's shop picture folder, made when missing; empty without a project.
QString imagesPath();

// Copies the file into the shop picture folder under the MD5 of its bytes and
// gives that name; nothing when the file cannot be read or copied (error
// then says why).
std::optional<QString> copyPicture(const QString& source, QString* error = nullptr);

// The same, and on failure an alert on the main window says which picture
// could not be taken and why.
std::optional<QString> takePicture(const QString& source);

// The picture of that name in the folder; null for no name, an unsafe name or
// an unreadable file. With a size, a larger picture is decoded straight to
// fit it: the forms' wells show a photograph at a few hundred points, and a
// full decode of each one on every selection change made the lists lag.
Image picture(const QString& folder, const std::optional<QString>& name, const QSize& within = QSize());

// The picture of that name fitted into 100 x 80, as the list rows draw it.
// Thumbnails are kept by path and read again only when the file's size or
// modification time changes: a list of a thousand products redraws every row
// on each selection change and must not decode the full pictures again.
Image thumbnail(const QString& folder, const std::optional<QString>& name);

// The thumbnail of a cloud shop's picture: the cloud picture cache first,
// then the project's shop picture folder.
Image cloudThumbnail(const std::optional<QString>& name);

// Removes the picture of that name from the shop picture folder when no
// category or product of the project's shop names it any more: a deleted
// record's picture would otherwise stay in the project and be published.
// Call it once the shop without the record is written.
void removeUnused(const std::optional<QString>& name);

// Tests and benchmarks: forgets every thumbnail.
void clearThumbnails();

}
