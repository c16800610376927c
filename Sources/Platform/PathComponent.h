#pragma once

#include <QString>

// Names taken from project files, templates or server answers (image names,
// module UUIDs) are joined to folders of ours. They must name one entry of
// that folder, never a path that climbs out of it.
namespace PathComponent {

// Not empty, not "." or "..", no "/" and no NUL.
bool isValid(const QString& name);

// folder/name when name is valid, otherwise an empty text.
QString child(const QString& folder, const QString& name);

}
