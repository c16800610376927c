#pragma once

#include "Canvas/KeyedControl.h"
#include "Canvas/iOSCustomViewView.h"

// The buttons menu, drawn in a transparent custom view that follows its
// parent's size. For now it keeps its settings.
class iOSMenuButtons : public KeyedControl {
public:
    iOSMenuButtons()
        : KeyedControl({QStringLiteral("MenuButtons"),
                        {QStringLiteral("BGColor"), QStringLiteral("ButtonColor"), QStringLiteral("ButtonImageName"),
                         QStringLiteral("EnableButtonColor"), QStringLiteral("EnableCustomizeButton"),
                         QStringLiteral("TextColor")},
                        55})
    {
    }

protected:
    iOSViewView* makeView(const QRectF& frame) override
    {
        auto* view = new iOSCustomViewView(frame);
        view->setTransparent(true);
        return view;
    }
};
