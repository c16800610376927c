#pragma once

#include "Menus/DrawerContentView.h"

// The page behind the frosted drawer, on white; the drawer blurs its left part.
class iOSMenuFrostedContentView : public DrawerContentView {
    Q_OBJECT
public:
    explicit iOSMenuFrostedContentView(const QRectF& frame = QRectF())
        : DrawerContentView(frame, Qt::white)
    {
    }
};
