#pragma once

#include "Canvas/iOSView.h"

class iOSTweetViewView;

// The author tile of a tweet page: white, with the author's picture taken
// from the project's images by name.
class iOSTweetView : public iOSView {
public:
    // Frame as given (no default size), the fixed mask 63, "ImageName" and
    // "ImageNameRetina"; ends with refresh().
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys and each image name that is set.
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // Both names from the dictionary (an absent key clears its name), then refresh().
    void setSettings(const QVariantMap& settings) override;
    // Looks the picture up in the open project and redraws; the hidden flag is not applied.
    void refresh() override;

    // Setting a name does not refresh.
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    // Kept and written back; the tile draws the plain picture.
    QString retinaImageName() const { return m_retinaImageName; }
    void setRetinaImageName(const QString& name) { m_retinaImageName = name; }
    // Kept only.
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }

    iOSTweetViewView* tweetView() const;

private:
    void writeNames(QVariantMap& dictionary) const;

    QString m_imageName;
    QString m_retinaImageName;
    qint32 m_imageMode = 0;
};
