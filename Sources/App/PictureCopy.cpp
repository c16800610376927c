#include "App/PictureCopy.h"

#include "Platform/Localized.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace PictureCopy {

bool openSource(QFile& source, QString* error)
{
    // A folder opens on some systems but is no picture to copy.
    if (QFileInfo(source.fileName()).isDir() || !source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Localized(QStringLiteral("PICTURE_SOURCE_UNREADABLE"))
                         .arg(source.fileName(), QFileInfo(source.fileName()).isDir()
                                                     ? Localized(QStringLiteral("PICTURE_SOURCE_IS_FOLDER"))
                                                     : source.errorString());
        return false;
    }
    return true;
}

bool pour(QFile& from, QIODevice& to, const QString& folder, QString* error)
{
    QByteArray piece(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = from.read(piece.data(), piece.size());
        if (read < 0) {
            if (error)
                *error = Localized(QStringLiteral("PICTURE_SOURCE_UNREADABLE")).arg(from.fileName(), from.errorString());
            return false;
        }
        if (read == 0)
            return true;
        if (to.write(piece.constData(), read) != read) {
            if (error)
                *error = notWritten(folder, to.errorString());
            return false;
        }
    }
}

QString folderRefused(const QString& folder)
{
    return Localized(QFileInfo(folder).isDir() ? QStringLiteral("PICTURE_FOLDER_LINKED")
                                               : QStringLiteral("PICTURE_FOLDER_MISSING"))
        .arg(folder);
}

QString notWritten(const QString& folder, const QString& why)
{
    return Localized(QStringLiteral("PICTURE_NOT_WRITTEN")).arg(folder, why);
}

}
