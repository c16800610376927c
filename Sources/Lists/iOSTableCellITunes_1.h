#pragma once

#include "Lists/iOSTableCellITunes_1View.h"
#include "Lists/iOSTableCellSoundCloud_1.h"

// The track row of the iTunes lists: the SoundCloud row with a smaller title.
class iOSTableCellITunes_1 : public iOSTableCellSoundCloud_1 {
public:
    using iOSTableCellSoundCloud_1::initWithDictionary;
    void initWithDictionary(const QVariantMap& dictionary, qint32 cellWidth)
    {
        initPlayRow<iOSTableCellITunes_1View>(QStringLiteral("ListCellITunes_1"), dictionary, cellWidth);
    }
};
