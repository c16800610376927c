#pragma once

#include "Platform/View.h"

// A plain view with y growing downwards: the document of the scrolling forms.
class FlippedView : public View {
    Q_OBJECT
public:
    using View::View;
};
