#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSButtonView;

// A button drawn with a project picture ("ImageName"), whole from the
// top-left corner ("ImageMode" 0) or sliced across the width (1). No key
// gives it a text colour, so its caption keeps the default look unless a
// caller sets one. It takes its identifier, so preview screens find it.
class iOSButtonCustom : public iOSView {
public:
    // A zero width or height becomes 60 x 31.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    void refresh() override;

    iOSButtonView* buttonView() const;

    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name) { m_backgroundImageName = name; }

private:
    qint32 m_tag = 0;
    qint32 m_imageMode = 0;
    QString m_title;
    QColor m_textColor;
    QString m_backgroundImageName;
};
