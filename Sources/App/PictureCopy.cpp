#include "App/PictureCopy.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileFailure.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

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
    logLine(QStringLiteral("Picture refused by the folder %1").arg(folder));
    const QFileInfo info(folder);
    // The project itself moved, or another folder stands in its place (a copy,
    // a mount): that is the reason, not the inner folder the picture was for.
    if (AtomicFile::heldFolderReplaced(folder))
        return Localized(info.isDir() ? QStringLiteral("PICTURE_PROJECT_REPLACED") : QStringLiteral("PICTURE_PROJECT_MOVED"));
    if (info.isDir())
        return Localized(QStringLiteral("PICTURE_FOLDER_LINKED")).arg(info.fileName());
    // The project's folders are made when first needed: one that is not there
    // could not be made (a read-only disk, a folder of someone else's), and
    // the first folder that is there says why.
    QString existing = info.absoluteFilePath();
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    if (QFileInfo(existing).isDir() && ::access(QFile::encodeName(existing).constData(), W_OK) != 0)
        return Localized(QStringLiteral("PICTURE_FOLDER_NOT_MADE")).arg(fileFailureReason(errno));
    return Localized(QStringLiteral("PICTURE_FOLDER_MISSING")).arg(info.fileName());
}

QString notWritten(const QString& folder, const QString& why)
{
    logLine(QStringLiteral("Picture not written into %1: %2").arg(folder, why));
    return Localized(QStringLiteral("PICTURE_NOT_WRITTEN")).arg(why);
}

}
