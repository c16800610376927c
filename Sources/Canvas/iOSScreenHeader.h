#pragma once

#include "Canvas/iOSView.h"

// A picture band at the top of a page, showing a project picture by its mode.
// The header inspector changes the picture with setImageName() and refresh().
class iOSScreenHeader : public iOSView {
public:
    static QRectF defaultFrameWithLocation(const QPointF& location);

    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys, plus "ImageName" when set and "ImageMode" when not 0.
    QVariantMap dictionary() const override;
    // "ImageName" when set and "ImageMode" when not 0.
    QVariantMap settings() const override;
    // Takes "ImageName" only (the mode stays), then refreshes.
    void setSettings(const QVariantMap& settings) override;
    // Pushes the mode and the named picture to the view. The hidden flag is
    // left alone: the base applied it to the view this one replaced.
    void refresh() override;

    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }

private:
    QVariantMap ownKeys() const;

    qint32 m_imageMode = 0;
    QString m_imageName;
};
