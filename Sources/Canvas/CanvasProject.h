#pragma once

#include "Platform/Image.h"

#include <QString>

class OneProject;

// The open project as the simulated controls see it: the source of the
// pictures they name. The main window sets it whenever it opens, creates or
// closes a project; it is held without ownership and may be gone.
namespace CanvasProject {

void setProject(OneProject* project);
OneProject* project();
// The project's picture of that name (resources, project, template), drawn at
// one point per pixel; a null image when there is no project or no such picture.
Image imageWithName(const QString& name);
// An application resource picture ("UIBarButton.png" or "UIBarButton"), its
// "@2x" variant preferred, drawn at its point size; loaded once. A null image
// when there is no such resource.
Image resourceImageWithName(const QString& name);

}
