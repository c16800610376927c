#pragma once

class OVInspectorView;

// Told by a section that a click on its header changed its height, so that
// the column can stack its sections again.
class OVInspectorViewDelegate {
public:
    virtual ~OVInspectorViewDelegate() = default;
    virtual void headerClicked(OVInspectorView* section) = 0;
};
