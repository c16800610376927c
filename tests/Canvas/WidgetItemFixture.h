#pragma once

#include "support/IntegerValue.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// Widget dictionaries as a project file holds them: integers stay 64-bit, as
// the property-list reader gives them.
inline QVariantMap item(const QString& type, qint64 x = 0, qint64 y = 0, qint64 w = 100, qint64 h = 40)
{
    return {{"Type", type}, {"FrameOriginX", integer(x)}, {"FrameOriginY", integer(y)},
            {"FrameSizeWidth", integer(w)}, {"FrameSizeHeight", integer(h)}};
}

// The item's dictionary with the frame size set.
inline QVariantMap sized(qint64 w, qint64 h, QVariantMap extra = {})
{
    extra.insert({{"FrameSizeWidth", integer(w)}, {"FrameSizeHeight", integer(h)}});
    return extra;
}
