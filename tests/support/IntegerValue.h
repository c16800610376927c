#pragma once

#include <QVariant>

// An integer as the property-list reader gives it: 64-bit, so that a
// dictionary a test builds compares equal to one read from a project file.
inline QVariant integer(qint64 value)
{
    return QVariant::fromValue<qint64>(value);
}
