#include "App/ProjectPages.h"

#include "Canvas/CanvasProject.h"

namespace ProjectPages {

// The main window records the open project with the canvas when it opens,
// creates or closes one; modules look it up there too.
OneProject* openProject()
{
    return CanvasProject::project();
}

// The project's screen list is not built yet: a project has no screens, so
// every generic page is the first of its identifier and no root is found.
QStringList pageUUIDsWithIdentifier(OneProject* project, const QString& pageIdentifier)
{
    return {};
}

void createPage(OneProject* project, const QVariantMap& page)
{
}

iOSView* rootOfPage(OneProject* project, const QString& uuid)
{
    return nullptr;
}

}
