#pragma once

#include "Lists/iOSTableCellSoundCloud_1View.h"

// The SoundCloud row's look with a 10-point title.
class iOSTableCellITunes_1View : public iOSTableCellSoundCloud_1View {
    Q_OBJECT
public:
    explicit iOSTableCellITunes_1View(const QRectF& frame = QRectF())
        : iOSTableCellSoundCloud_1View(frame, 10)
    {
    }
};
