#pragma once

#include "Canvas/iOSView.h"

// A simulated input form. Its fields are the plain dictionaries under the
// item's "Items", fixed when it is made; they are not controls, and its
// dictionary does not write them back ("Items" lists child controls only).
class iOSFormView : public iOSView {
public:
    static QRectF defaultFrameWithLocation(const QPointF& location);

    // The hidden flag reaches only the base's first view, which this control
    // replaces; its refresh does not apply it again.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap settings() const override { return {}; }
    void setSettings(const QVariantMap&) override { refresh(); }
    void refresh() override;
};
