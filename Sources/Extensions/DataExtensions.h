#pragma once

#include <QByteArray>
#include <QString>

namespace DataExtensions {

// The MD5 of the bytes as 32 upper-case hexadecimal digits: the name under
// which the shop's pictures are stored and uploaded.
QString md5String(const QByteArray& data);

} // namespace DataExtensions
