#pragma once

#include <QString>

// The file name under which a downloaded picture is cached: the 32-bit FNV-1a
// hash of the address's UTF-16 code units, printed as an unsigned decimal.
// Every reader and writer of the caches goes through here, so names stay the
// same from one run to the next (unlike qHash, which is seeded per process).
quint32 cacheHash(const QString& text);
QString cacheNameForURL(const QString& url);
