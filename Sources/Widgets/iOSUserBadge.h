#pragma once

#include "Widgets/RemotePictureControl.h"

class iOSUserBadgeView;

// A round user picture, 64 points across, on a white oval that fills the
// frame. The picture is the last download that finished, else the project
// picture "ImageName".
class iOSUserBadge : public RemotePictureControl {
public:
    // No default size: a zero width or height stays.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // "ImageName" when set.
    QVariantMap settings() const override;
    // Takes "ImageName" whether present or not (absent clears it) and refreshes.
    void setSettings(const QVariantMap& settings) override;
    // Gives the view its picture; the hidden flag is not applied.
    void refresh() override;

    iOSUserBadgeView* badgeView() const;

    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    // Kept for the page's settings; the badge's look does not depend on it.
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }

private:
    QString m_imageName;
    qint32 m_imageMode = 0;
};
