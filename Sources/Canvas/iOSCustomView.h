#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSCustomViewView;

// A freely placed rectangle with a colour and a picture. It is also a
// container: the canvas builds its children inside it, and wraps each page
// of a flip view in one.
class iOSCustomView : public iOSView {
public:
    static QRectF defaultFrameWithLocation(const QPointF& location);

    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys, plus "ImageName" with "ImageMode" when a picture is named
    // and "BackgroundColor" when there is one.
    QVariantMap dictionary() const override;
    // A cleared name keeps the picture shown before.
    void refresh() override;

    void setBackgroundImage(const QString& imageName);

    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

private:
    QString m_imageName;
    qint32 m_imageMode = 0;
    QColor m_backgroundColor;
};
