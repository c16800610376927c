#include "Extensions/DownloadedFile.h"

#include "Platform/Localized.h"
#include "Platform/PathComponent.h"

#include <QSaveFile>

namespace DownloadedFile {

std::optional<Error> write(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return Error{ErrorDomain, NotWritten, Localized("DOWNLOAD_FILE_NOT_WRITTEN").arg(path, file.errorString())};
    return std::nullopt;
}

std::optional<Error> pathInFolder(const QString& folder, const QString& name, QString* path)
{
    *path = PathComponent::child(folder, name);
    if (path->isEmpty())
        return Error{ErrorDomain, BadFileName, Localized("DOWNLOAD_BAD_FILE_NAME").arg(name, folder)};
    return std::nullopt;
}

std::optional<Error> decodePicture(const QByteArray& data, Image* picture)
{
    *picture = Image::fromData(data);
    if (picture->isNull())
        return Error{ErrorDomain, NotAPicture, Localized("DOWNLOAD_NOT_A_PICTURE")};
    return std::nullopt;
}

}
