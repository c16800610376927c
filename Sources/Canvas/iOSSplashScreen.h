#pragma once

#include "Canvas/iOSView.h"

class iOSSplashScreenView;

// The root of the splash page: the app's launch picture over the whole
// screen. The splash module names two project pictures; the one shown
// depends on the preview's device model: the small phone (model 1) shows
// the "RetinaImage" picture, every other model (none chosen yet included)
// the "IPhone6PlusImage" one. The identifier is always "SplashScreen".
class iOSSplashScreen : public iOSView {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys, and "RetinaImage", "IPhone6PlusImage" and "Identifier" when set.
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // Both names; an absent key clears its name. Does not refresh.
    void setSettings(const QVariantMap& settings) override;
    // Picks the picture by the preview's device model and redraws.
    void refresh() override;

    QString retinaImageName() const { return m_retinaImageName; }
    void setRetinaImageName(const QString& name) { m_retinaImageName = name; }
    QString iPhone6PlusImageName() const { return m_iPhone6PlusImageName; }
    void setIPhone6PlusImageName(const QString& name) { m_iPhone6PlusImageName = name; }

private:
    iOSSplashScreenView* splashView() const;

    QString m_retinaImageName;
    QString m_iPhone6PlusImageName;
};
