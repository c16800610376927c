#pragma once

#include "Canvas/KeyedControl.h"

// A vertical container: the canvas places each child at currentY and moves
// currentY down by the child's height. For now it keeps its settings and
// draws nothing.
class iOSLayoutTable : public KeyedControl {
public:
    iOSLayoutTable()
        : KeyedControl({QStringLiteral("LayoutTable"), {QStringLiteral("BackgroundColor")}, -1})
    {
    }

    // Where the next child goes; 0 when made, and left alone by refresh().
    qint32 currentY() const { return m_currentY; }
    void setCurrentY(qint32 y) { m_currentY = y; }

private:
    qint32 m_currentY = 0;
};
