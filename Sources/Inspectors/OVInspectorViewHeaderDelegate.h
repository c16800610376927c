#pragma once

class OVInspectorViewHeader;

// Told by a section's title bar that it was clicked (its collapsed flag has
// already flipped).
class OVInspectorViewHeaderDelegate {
public:
    virtual ~OVInspectorViewHeaderDelegate() = default;
    virtual void headerClicked(OVInspectorViewHeader* header) = 0;
};
