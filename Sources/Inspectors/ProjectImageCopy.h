#pragma once

#include "Platform/Image.h"

#include <QString>

class OneProject;
class WidgetDropZoneImage;

// The pictures the inspectors' wells take into the open project.
//
// A dropped picture is copied into the project's images under a name made
// from its content: an optional prefix, the MD5 of its bytes, then its
// extension. Two pictures
// never share a name unless they are the same picture, so a drop never
// replaces another picture of the project that happens to have the same file
// name.
namespace ProjectImageCopy {

// Gives the name, or an empty text after telling the user why the picture
// could not be copied.
QString copyIntoProject(OneProject* project, const QString& path, const QString& prefix = QString());
// Copies the file into the open project and shows the picture in the well;
// the name as above.
QString takeIntoWell(WidgetDropZoneImage* well, const QString& path, const QString& prefix = QString());
// The well shows nothing (until it is refreshed).
void clearWell(WidgetDropZoneImage* well);
// The open project's picture of that name; none for an empty name.
Image projectImage(const QString& name);

}
