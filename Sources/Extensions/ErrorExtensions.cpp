#include "Extensions/ErrorExtensions.h"

namespace ErrorExtensions {

Error errorWithRestCall(const QString& restCall, int withCode, const QString& withMessage)
{
    return Error{QStringLiteral("StoreAPI"), withCode, restCall + QStringLiteral(" - ") + withMessage};
}

} // namespace ErrorExtensions
