#include "Extensions/URLExtensions.h"

#include "Platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/xattr.h>

namespace URLExtensions {

bool addSkipBackupAttribute(const QUrl& fileURL)
{
    const QString path = fileURL.toLocalFile();
    if (!QFileInfo::exists(path))
        return true;
    static constexpr char name[] = "user.xdg.robots.backup";
    static constexpr char value[] = "false";
    const QByteArray encodedPath = QFile::encodeName(path);
    if (setxattr(encodedPath.constData(), name, value, sizeof(value) - 1, 0) == 0)
        return true;
    const int error = errno;
    logLine(QStringLiteral("Error excluding %1 from backup %2")
                .arg(QFileInfo(path).fileName(), QString::fromLocal8Bit(std::strerror(error))));
    return false;
}

} // namespace URLExtensions
