/*
 * Copies a picture file into the open project under a name built from its content, and lets image
 * wells show the result. takeIntoWell goes through copyIntoProject, then reads the stored copy
 * back with projectImage, so the well shows what the project holds. Every failure ends in one
 * alert that names the file and the reason.
 */
#include "Inspectors/ProjectImageCopy.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/PictureCopy.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Extensions/DataExtensions.h"
#include "Inspectors/InspectorAlert.h"
#include "Platform/Localized.h"

#include <QFile>
#include <QFileInfo>

namespace ProjectImageCopy {

QString copyIntoProject(OneProject* project, const QString& path, const QString& prefix)
{
    const QFileInfo info(path);
    QString reason;
    // With no open project the reason stays empty, but the alert is still shown.
    if (project) {
        QFile file(path);
        if (PictureCopy::openSource(file, &reason)) {
            // Example: prefix "bg_" and file "Photo.PNG" give "bg_", then the MD5 of the bytes,
            // then ".png".
            QString name = prefix + DataExtensions::md5String(file.readAll());
            // The extension only tells the format: "PNG" and "png" name one.
            if (!info.suffix().isEmpty())
                name += QLatin1Char('.') + info.suffix().toLower();
            if (project->copyAndAddImageWithSrc(path, name, &reason))
                return name;
        }
    }
    showInspectorAlert(Localized(QStringLiteral("INSPECTOR_IMAGE_NOT_COPIED")).arg(info.fileName()),
                       Localized(QStringLiteral("INSPECTOR_IMAGE_NOT_COPIED_INFO")).arg(reason));
    // An empty name tells callers that nothing was copied.
    return {};
}

QString takeIntoWell(WidgetDropZoneImage* well, const QString& path, const QString& prefix)
{
    const QString name = copyIntoProject(OneModule::openProject(), path, prefix);
    if (!name.isEmpty()) {
        // The picture shown is the project's stored copy, not the source file.
        well->setImage(projectImage(name));
        well->setNeedsDisplay();
    }
    return name;
}

void clearWell(WidgetDropZoneImage* well)
{
    well->setImage(Image());
    well->setNeedsDisplay();
}

Image projectImage(const QString& name)
{
    const OneProject* project = OneModule::openProject();
    // An empty name or no open project gives a null image without a lookup.
    if (!project || name.isEmpty())
        return {};
    const QImage image = project->imageWithName(name);
    return image.isNull() ? Image() : Image(image);
}

}
