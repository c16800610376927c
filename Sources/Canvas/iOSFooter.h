#pragma once

#include "Canvas/iOSView.h"

// The band at the foot of a page, with a background picture or the blue bar
// pattern. The canvas builds its standard buttons and labels inside it. It
// reads none of the base keys but the frame and "UUID".
class iOSFooter : public iOSView {
public:
    static QRectF defaultFrameWithLocation(const QPointF& location);

    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys, plus "BackgroundImage" when a picture is named.
    QVariantMap dictionary() const override;
    void refresh() override;

    // The project picture of that name as the background; a null name clears it.
    void setTabBarBackground(const QString& imageName);
    QString backgroundImageName() const { return m_backgroundImageName; }

private:
    QString m_backgroundImageName;
};
