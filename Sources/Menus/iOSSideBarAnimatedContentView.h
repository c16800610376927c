#pragma once

#include "Menus/iOSSideBarContentView.h"

// The animated side bar's own page strip, the side bar's under another name;
// the animated side bar shows the side bar's, so nothing makes this one yet.
class iOSSideBarAnimatedContentView : public iOSSideBarContentView {
    Q_OBJECT
public:
    using iOSSideBarContentView::iOSSideBarContentView;
};
