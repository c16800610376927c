#pragma once

#include "Canvas/iOSView.h"

// Holds the place of 3-D content: a framed light-blue box labelled
// "OpenGLView". No identifier, no keys of its own, always the mask 33.
class iOSOpenGLView : public iOSView {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
};
