#pragma once

#include "Canvas/KeyedControl.h"

// A three-dimensional view. For now it keeps its settings and draws nothing.
class iOSOpenGLView : public KeyedControl {
public:
    iOSOpenGLView()
        : KeyedControl({QStringLiteral("OpenGLView"), {}, 31})
    {
    }
};
