#pragma once

#include "Canvas/iOSView.h"

// An on-off switch. The page item holds no state, so it is drawn off; it
// has no keys of its own and always the mask 33.
class iOSSwitch : public iOSView {
public:
    // No identifier, mask or hidden flag read; a zero size stays.
    void initWithDictionary(const QVariantMap& dictionary) override;

    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }

private:
    bool m_on = false;
};
