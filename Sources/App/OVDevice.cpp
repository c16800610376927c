#include "App/OVDevice.h"

#include <memory>

namespace {
OVDevice* sharedDevice = nullptr;
// The instance made by mainDevice itself; one made by a caller belongs to it.
std::unique_ptr<OVDevice> ownedDevice;
}

OVDevice::OVDevice()
{
    sharedDevice = this;
}

OVDevice::~OVDevice()
{
    if (sharedDevice == this)
        sharedDevice = nullptr;
}

OVDevice* OVDevice::mainDevice()
{
    if (!sharedDevice)
        ownedDevice = std::make_unique<OVDevice>();
    return sharedDevice;
}
