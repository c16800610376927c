/*
 * Hashes bytes with MD5 and returns the digest as upper-case hexadecimal text.
 */
#include "Extensions/DataExtensions.h"

#include <QCryptographicHash>

namespace DataExtensions {

QString md5String(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace DataExtensions
