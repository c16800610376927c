#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSContentViewView;

// A screen-sized content area: the root of a content page or an item of one.
// It always sits at (0, 0) of its parent and writes its current frame back.
// Its dictionary is its own: the base keys other than "Identifier" and "UUID"
// are not written.
class iOSContentView : public iOSView {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // "ImageName" and "RetinaImageName" when set, "ImageMode".
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Pictures are looked up again on every refresh; a name that finds none
    // keeps the picture shown before.
    void refresh() override;

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name) { m_backgroundImageName = name; }
    QString backgroundRetinaImageName() const { return m_backgroundRetinaImageName; }
    void setBackgroundRetinaImageName(const QString& name) { m_backgroundRetinaImageName = name; }

private:
    iOSContentViewView* contentView() const;

    QColor m_backgroundColor;
    qint32 m_imageMode = 0;
    QString m_backgroundImageName;
    QString m_backgroundRetinaImageName;
};
