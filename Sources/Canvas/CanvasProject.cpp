#include "Canvas/CanvasProject.h"

#include "App/OneProject.h"
#include "Platform/ResourceLocator.h"

#include <QHash>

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

Image resourceImageWithName(const QString& name)
{
    // The bars ask on every refresh; the resources never change.
    static QHash<QString, Image> loaded;
    if (name.isEmpty())
        return Image();
    auto it = loaded.constFind(name);
    if (it == loaded.cend()) {
        const QString path = ResourceLocator::shared().imagePath(name, true);
        it = loaded.insert(name, path.isEmpty() ? Image() : Image::fromFile(path));
    }
    return it.value();
}

}
