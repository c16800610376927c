#pragma once

#include "Canvas/iOSView.h"

class iOSButtonImageView;

// An icon button: the project picture "ImageName" scaled to fit, kept in
// proportion, against the left edge and centred vertically.
// "AlternateImageName" is looked up and handed on but never drawn.
class iOSButtonImage : public iOSView {
public:
    // A zero width or height becomes 32 x 32.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // Takes only "ImageName", when present, and refreshes.
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;

    iOSButtonImageView* buttonView() const;

    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    QString alternateImageName() const { return m_alternateImageName; }
    void setAlternateImageName(const QString& name) { m_alternateImageName = name; }
    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }

private:
    QString m_imageName;
    QString m_alternateImageName;
    qint32 m_tag = 0;
};
