#include "Platform/CacheName.h"

quint32 cacheHash(const QString& text)
{
    quint32 hash = 2166136261u;
    for (QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QString cacheNameForURL(const QString& url)
{
    return QString::number(cacheHash(url));
}
