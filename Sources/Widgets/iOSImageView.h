#pragma once

#include "Platform/Image.h"
#include "Widgets/RemotePictureControl.h"

#include <QColor>

class iOSImageViewView;

// A picture fitted into its frame by its image mode, over an optional
// default colour. The picture is, in this order: the last download that
// finished (until setNewImage or a new download), the picture handed over
// with setNewImage, the project picture "ImageName".
class iOSImageView : public RemotePictureControl {
public:
    // No default size: a zero width or height stays.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // "ImageName" and "DefaultColor" when set, "ImageMode" always.
    QVariantMap settings() const override;
    // Takes the keys that are present and refreshes.
    void setSettings(const QVariantMap& settings) override;
    // Gives the view its picture, mode and colour; the hidden flag is not applied.
    void refresh() override;

    iOSImageViewView* imageView() const;

    // Drops the downloaded picture in favour of this one and refreshes.
    void setNewImage(const Image& image);
    // The size of the picture the view holds; zero when none.
    QSizeF imageSize() const;

    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    QColor defaultColor() const { return m_defaultColor; }
    void setDefaultColor(const QColor& color) { m_defaultColor = color; }
    Image image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

private:
    void readKeys(const QVariantMap& dictionary);

    qint32 m_imageMode = 0;
    QString m_imageName;
    QColor m_defaultColor;
    Image m_image;
};
