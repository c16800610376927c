#pragma once

#include "Canvas/KeyedControl.h"

// The root of the splash page, filling the screen. Its identifier is always
// "SplashScreen". For now it keeps its picture names and draws nothing.
class iOSSplashScreen : public KeyedControl {
public:
    iOSSplashScreen()
        : KeyedControl({QStringLiteral("SplashScreen"),
                        {QStringLiteral("UUID"), QStringLiteral("RetinaImage"), QStringLiteral("IPhone6PlusImage")},
                        55, FrameRule::SizeAtOrigin})
    {
    }

    void initWithDictionary(const QVariantMap& dictionary) override
    {
        KeyedControl::initWithDictionary(dictionary);
        setIdentifier(QStringLiteral("SplashScreen"));
    }
};
