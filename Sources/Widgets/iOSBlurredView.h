#pragma once

#include "Canvas/iOSView.h"

// Holds the place of a blurred backdrop as a white box. It reads the base
// keys (identifier, mask, hidden flag); its mask is always 33.
class iOSBlurredView : public iOSView {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    // Redraws only.
    void refresh() override;
};
