#include "Canvas/CanvasProject.h"

#include "App/OneProject.h"

#include <QPointer>

namespace CanvasProject {

namespace {

QPointer<OneProject>& current()
{
    static QPointer<OneProject> project;
    return project;
}

} // namespace

void setProject(OneProject* project)
{
    current() = project;
}

OneProject* project()
{
    return current().data();
}

Image imageWithName(const QString& name)
{
    OneProject* project = current().data();
    if (!project || name.isEmpty())
        return Image();
    const QImage pixels = project->imageWithName(name);
    return pixels.isNull() ? Image() : Image(pixels);
}

}
