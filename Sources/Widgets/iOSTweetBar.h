#pragma once

#include "Canvas/iOSView.h"

// The white bar across the bottom of a tweet page.
class iOSTweetBar : public iOSView {
public:
    // Frame as given (no default size), the fixed mask 7; ends with refresh().
    void initWithDictionary(const QVariantMap& dictionary) override;
    // Redraws; the hidden flag is not applied.
    void refresh() override;
};
