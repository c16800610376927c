#pragma once

#include "Platform/Error.h"

namespace ErrorExtensions {

// The error of a failed call to the maker's web API: domain "StoreAPI", the
// service's code, described as "<call> - <message>".
Error errorWithRestCall(const QString& restCall, int withCode, const QString& withMessage);

} // namespace ErrorExtensions
