#pragma once

#include "Canvas/iOSView.h"

// A progress bar drawn as a blue bar filling its view, always 6 high.
class iOSProgressBar : public iOSView {
public:
    // No identifier, mask or hidden flag read; a zero width becomes 150;
    // "FrameSizeHeight" is not read.
    void initWithDictionary(const QVariantMap& dictionary) override;
};
