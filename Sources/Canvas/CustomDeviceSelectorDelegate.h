#pragma once

class CustomDeviceSelector;

// Told when a device selector's selection is set.
class CustomDeviceSelectorDelegate {
public:
    virtual ~CustomDeviceSelectorDelegate() = default;
    virtual void deviceViewDidSelectTag(CustomDeviceSelector* selector, int tag) {}
};
