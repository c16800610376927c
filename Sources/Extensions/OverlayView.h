#pragma once

#include "Extensions/ColorView.h"

// A colour fill laid over other views by window layouts; it draws as ColorView does.
class OverlayView : public ColorView {
    Q_OBJECT
public:
    using ColorView::ColorView;
};
