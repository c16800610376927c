#pragma once

#include "Canvas/KeyedControl.h"
#include "Canvas/WidgetKeys.h"

// The root of an ordinary screen: screen-sized at (0, 0), following its
// parent's size. For now it keeps its header and background settings and
// draws nothing. Its dictionary carries its current frame, and neither
// "Hidden" nor "Items" (the canvas adds the children).
class iOSSimpleView : public KeyedControl {
public:
    iOSSimpleView()
        : KeyedControl({QStringLiteral("SimpleView"),
                        {QStringLiteral("UUID"), QStringLiteral("EnableHeader"), QStringLiteral("HeaderType"),
                         QStringLiteral("HeaderTitle"), QStringLiteral("HeaderCustomImage"),
                         QStringLiteral("HeaderCustomImageRetina"), QStringLiteral("HeaderHasBackButton"),
                         QStringLiteral("HeaderHasRightButton"), QStringLiteral("HeaderLeftButtonTitle"),
                         QStringLiteral("HeaderRightButtonType"), QStringLiteral("HeaderRightButtonTitle"),
                         QStringLiteral("HeaderRightButtonImageName"), QStringLiteral("HeaderTintColor"),
                         QStringLiteral("HeaderTintTextColor"), QStringLiteral("TextColor"),
                         QStringLiteral("ModeBackground"), QStringLiteral("BackgroundColor"),
                         QStringLiteral("ImageMode"), QStringLiteral("ImageName")},
                        55, FrameRule::SizeAtOrigin})
    {
    }

    QVariantMap dictionary() const override
    {
        QVariantMap dictionary = KeyedControl::dictionary();
        dictionary.remove(QStringLiteral("Hidden"));
        dictionary.remove(QStringLiteral("iOSMask"));
        dictionary.remove(QStringLiteral("Items"));
        WidgetKeys::writeFrame(dictionary, frame());
        return dictionary;
    }
};
