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
    case EISDIR:
    case ENOTEMPTY:
        return Localized(QStringLiteral("FileFailureFolderInTheWay"));
    case ENAMETOOLONG:
        return Localized(QStringLiteral("FileFailureNameTooLong"));
    case EBUSY:
    case ETXTBSY:
        return Localized(QStringLiteral("FileFailureInUse"));
    case EMFILE:
    case ENFILE:
        return Localized(QStringLiteral("FileFailureTooManyOpen"));
    case ELOOP:
        return Localized(QStringLiteral("FileFailureLinkLoop"));
    case EXDEV:
        return Localized(QStringLiteral("FileFailureOtherDisk"));
    default:
        return QString::fromLocal8Bit(std::strerror(errnum));
    }
}
