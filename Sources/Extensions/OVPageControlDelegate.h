#pragma once

#include <QtGlobal>

class OVPageControl;

// Told when the user clicks a dot of a page control.
class OVPageControlDelegate {
public:
    virtual ~OVPageControlDelegate() = default;
    virtual void pageControl(OVPageControl* control, qint64 index) {}
};
