#pragma once

#include "Widgets/FlatButtonBase.h"

class iOSButtonFlatView;

// A flat button: a caption in a rounded frame whose border takes
// "BorderColor" (no border without one). Its background colour is handed
// to the view and kept there, not painted.
class iOSButtonFlat : public FlatButtonBase {
public:
    // A zero width or height becomes 320 x 32; the mask is always 8.
    void initWithDictionary(const QVariantMap& dictionary) override;
    void refresh() override;

    iOSButtonFlatView* buttonView() const;
};
