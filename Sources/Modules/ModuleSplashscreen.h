#pragma once

#include "Modules/StandInModule.h"

// The app's splash screen, always the first module ("UUID-SplashScreen"),
// which also holds the app's icon and launch images. For now it keeps its
// settings; the icons and launch images are generated later.
class ModuleSplashscreen : public StandInModule {
public:
    ModuleSplashscreen()
        : StandInModule(QStringLiteral("ModuleSplashscreen"), QStringLiteral("SplashScreen"))
    {
    }

    QString pageAtIndex(qint32) const override { return QStringLiteral("UUID-SplashScreen"); }

    // Project image names; null when unset.
    QString iconName() const { return ownSettings().value(QStringLiteral("Icon512")).toString(); }
    QString iPhone4ImageName() const { return ownSettings().value(QStringLiteral("IPhone4Splashscreen")).toString(); }
    QString iPhone6PlusImageName() const
    {
        return ownSettings().value(QStringLiteral("IPhone6PlusSplashscreen")).toString();
    }
};
