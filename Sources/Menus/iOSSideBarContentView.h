#pragma once

#include "Extensions/ColorExtensions.h"
#include "Menus/DrawerContentView.h"

// The page strip of a side bar, on the light grey of an empty page.
class iOSSideBarContentView : public DrawerContentView {
    Q_OBJECT
public:
    explicit iOSSideBarContentView(const QRectF& frame = QRectF())
        : DrawerContentView(frame, ColorExtensions::grayColorWithComponent(2.0 / 3.0))
    {
    }
};
