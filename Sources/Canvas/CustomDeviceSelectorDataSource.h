#pragma once

#include <QVariantMap>

class CustomDeviceSelector;

// Gives a device selector its tabs: device dictionaries with "Icon" (an image
// resource's name) or "Image" (an Image), "Tag" (integer) and "Name".
class CustomDeviceSelectorDataSource {
public:
    virtual ~CustomDeviceSelectorDataSource() = default;
    virtual int numberOfTabsInDeviceView(CustomDeviceSelector* selector) = 0;
    virtual QVariantMap deviceView(CustomDeviceSelector* selector, int index) = 0;
};
