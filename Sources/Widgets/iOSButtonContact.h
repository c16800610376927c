#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSButtonContactView;

// A row of a contact page: a translucent band ("BGColor" at "BGAlpha"
// percent), a pictogram ("Picto") tinted in the text colour, and the caption
// beside it.
class iOSButtonContact : public iOSView {
public:
    // A zero width or height becomes 320 x 32; the mask is always 39.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // Every key but "Identifier".
    QVariantMap settings() const override;
    // "Title" ("Button" when absent), "BGAlpha" (0 when absent) and the
    // picture name and colours present; not "Tag".
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;

    iOSButtonContactView* buttonView() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString pictoName() const { return m_pictoName; }
    void setPictoName(const QString& name) { m_pictoName = name; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    qint32 bgAlpha() const { return m_bgAlpha; }
    void setBgAlpha(qint32 alpha) { m_bgAlpha = alpha; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }

private:
    // The keys both readers take; bgAlphaWhenAbsent differs between them.
    void readKeys(const QVariantMap& dictionary, qint32 bgAlphaWhenAbsent);
    void writeKeys(QVariantMap& dictionary) const;

    QString m_title;
    QString m_pictoName;
    QColor m_bgColor;
    qint32 m_bgAlpha = 0;
    QColor m_textColor;
    qint32 m_tag = 0;
};
