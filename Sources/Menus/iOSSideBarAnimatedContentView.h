#pragma once

#include "Extensions/ColorExtensions.h"
#include "Menus/DrawerContentView.h"

// The animated side bar's own page strip, alike to iOSSideBarContentView;
// the animated side bar shows the side bar's, so nothing makes this one yet.
class iOSSideBarAnimatedContentView : public DrawerContentView {
    Q_OBJECT
public:
    explicit iOSSideBarAnimatedContentView(const QRectF& frame = QRectF())
        : DrawerContentView(frame, ColorExtensions::grayColorWithComponent(2.0 / 3.0))
    {
    }
};
