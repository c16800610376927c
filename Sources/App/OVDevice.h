#pragma once

// The simulated device of the preview. Only the double-resolution flag is
// used: the device preview sets it, the navigation bar reads it.
class OVDevice {
public:
    // A new device becomes the shared one, replacing any earlier.
    OVDevice();
    ~OVDevice();
    OVDevice(const OVDevice&) = delete;
    OVDevice& operator=(const OVDevice&) = delete;

    // The shared device, created on first use.
    static OVDevice* mainDevice();

    int screenWidth() const { return m_screenWidth; }
    void setScreenWidth(int value) { m_screenWidth = value; }
    int screenHeight() const { return m_screenHeight; }
    void setScreenHeight(int value) { m_screenHeight = value; }
    int orientation() const { return m_orientation; }
    void setOrientation(int value) { m_orientation = value; }
    bool retina() const { return m_retina; }
    void setRetina(bool value) { m_retina = value; }

private:
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_orientation = 0;
    bool m_retina = false;
};
