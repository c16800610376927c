/*
 * Gives the control the base's setup and a plain iOSViewView with an empty frame.
 */
#include "Canvas/iOSRootView.h"

void iOSRootView::init()
{
    iOSView::init();
    setView(new iOSViewView(QRectF()));
}
