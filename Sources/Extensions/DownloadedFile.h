#pragma once

#include "Platform/Error.h"
#include "Platform/Image.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Storing what a download brought. Pictures reach a cache only when they
// decode, so a server's error page never takes the place of a picture that
// callers will later find and trust.
namespace DownloadedFile {

// Error domain of the failures below.
inline const QString ErrorDomain = QStringLiteral("Download");
enum Code { NotAPicture = 1, NotWritten = 2, BadFileName = 3 };

// Writes the bytes to the file atomically (an old file stays whole on failure).
std::optional<Error> write(const QString& path, const QByteArray& data);

// folder/name when the name is one entry of the folder; otherwise the error.
std::optional<Error> pathInFolder(const QString& folder, const QString& name, QString* path);

// The picture the bytes hold, or the error when they hold none.
std::optional<Error> decodePicture(const QByteArray& data, Image* picture);

}
