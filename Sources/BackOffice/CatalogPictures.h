#pragma once

#include "Platform/Image.h"

#include <QString>

class LocalDBTable;
class QWidget;

// The pictures of a catalog table: the folder "Catalogs/<table UUID>" of the
// open project's images, which the category form, the record form and the
// record list share.
namespace CatalogPictures {

// The table's folder, made when missing; directly "Catalogs" for a table
// without UUID. Empty without an open project or for a UUID that is no plain
// folder name.
QString folder(const LocalDBTable* table);

// Copies a dropped picture into the table's folder under the MD5 of its bytes
// and its extension, so that two pictures share a name only when they are the
// same picture. Gives the name, or an empty text after telling the user why
// nothing was copied.
QString takePicture(const LocalDBTable* table, const QString& path);

// The picture of that name in the table's folder, decoded to fit the well
// that shows it, as the shop's wells: a photograph too large to decode whole
// still shows. Null for an empty or unsafe name or a file that is no picture.
Image picture(const LocalDBTable* table, const QString& name, const QWidget* well);

}
