#pragma once

#include "Canvas/iOSView.h"

// A container in which the canvas builds the item's children. It does not scroll.
class iOSScrollView : public iOSView {
public:
    static QRectF defaultFrameWithLocation(const QPointF& location);

    // Autoresizing mask 39; the hidden flag is treated as by the form view.
    void initWithDictionary(const QVariantMap& dictionary) override;
    void refresh() override;
};
