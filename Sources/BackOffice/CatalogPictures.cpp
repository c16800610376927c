/*
 * Keeps each catalog table's pictures in a folder under the open project's catalogs images path.
 * takePicture names a copied picture by the MD5 of its bytes, so a picture dropped twice lands on
 * one file. picture reads it back by that name, sized to the widget showing it. Both reach the
 * folder through folder, which also creates it.
 */
#include "BackOffice/CatalogPictures.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/PictureCopy.h"
#include "BackOffice/LocalDBTable.h"
#include "Extensions/DataExtensions.h"
#include "Inspectors/InspectorAlert.h"
#include "Platform/AtomicFile.h"
#include "Platform/ImageReading.h"
#include "Platform/Localized.h"
#include "Platform/PathComponent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

namespace CatalogPictures {

QString folder(const LocalDBTable* table)
{
    const OneProject* project = OneModule::openProject();
    if (!project)
        return {};
    const QString catalogs = project->catalogsImagesPath();
    if (catalogs.isEmpty())
        return {};
    // Without a table or a UUID, the catalogs folder itself is the answer, and nothing is created.
    if (!table || table->UUID().isEmpty())
        return catalogs;
    const QString path = PathComponent::child(catalogs, table->UUID());
    // Made inside the project's own catalogs folder only: one that is not
    // there (the project's disk gone) is not made again here.
    if (!path.isEmpty() && QFileInfo(catalogs).isDir() && !QFileInfo::exists(path))
        AtomicFile::makeFolder(path);
    return path;
}

QString takePicture(const LocalDBTable* table, const QString& path)
{
    const QFileInfo info(path);
    const QString target = folder(table);
    QString reason;
    QFile file(path);
    // Without a folder the source is never opened, and the alert below gives this reason.
    if (target.isEmpty()) {
        reason = Localized(QStringLiteral("CATALOG_IMAGE_NO_FOLDER"));
    } else if (PictureCopy::openSource(file, &reason)) {
        // The whole file is read to hash it, so equal bytes give an equal name.
        QString name = DataExtensions::md5String(file.readAll());
        // The extension only tells the picture's format; anything odd is left off.
        static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
        if (plainSuffix.match(info.suffix()).hasMatch())
            name += QLatin1Char('.') + info.suffix().toLower();
        OneProject* project = OneModule::openProject();
        if (project && project->copyFile(path, QDir(target).filePath(name), &reason))
            return name;
    }
    showInspectorAlert(Localized(QStringLiteral("INSPECTOR_IMAGE_NOT_COPIED")).arg(info.fileName()),
                       Localized(QStringLiteral("INSPECTOR_IMAGE_NOT_COPIED_INFO")).arg(reason));
    return {};
}

Image picture(const LocalDBTable* table, const QString& name, const QWidget* well)
{
    if (name.isEmpty() || !well)
        return {};
    const QString file = PathComponent::child(folder(table), name);
    // The well's size in device pixels: a 200×100 well at ratio 2 asks for 400×200.
    const QSize within = (QSizeF(well->size()) * well->devicePixelRatioF()).toSize();
    // An empty path from PathComponent::child gives a null image without reading anything.
    return file.isEmpty() ? Image() : ImageReading::fitted(file, within);
}

}
