#include "Platform/FileFailure.h"

#include "Platform/Localized.h"

#include <cerrno>
#include <cstring>

QString fileFailureReason(int errnum)
{
    switch (errnum) {
    case 0:
        return Localized(QStringLiteral("FileFailureUnknown"));
    case ENOSPC:
        return Localized(QStringLiteral("FileFailureDiskFull"));
    case EDQUOT:
        return Localized(QStringLiteral("FileFailureQuota"));
    case EFBIG:
        return Localized(QStringLiteral("FileFailureTooLarge"));
    case EROFS:
        return Localized(QStringLiteral("FileFailureReadOnly"));
    case EACCES:
    case EPERM:
        return Localized(QStringLiteral("FileFailureNotAllowed"));
    case EIO:
        return Localized(QStringLiteral("FileFailureDiskError"));
    case ENOENT:
    case ENOTDIR:
        return Localized(QStringLiteral("FileFailureFolderGone"));
    default:
        return QString::fromLocal8Bit(std::strerror(errnum));
    }
}
