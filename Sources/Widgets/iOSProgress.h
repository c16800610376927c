#pragma once

#include "Canvas/iOSView.h"

// A progress indicator drawn as the world-map picture on white. It holds no
// value and no keys of its own; its view keeps the drawing base's mask.
class iOSProgress : public iOSView {
public:
    // No identifier, mask or hidden flag read; a zero width or height becomes 150 x 30.
    void initWithDictionary(const QVariantMap& dictionary) override;
};
