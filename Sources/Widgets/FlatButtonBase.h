#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

// What the flat and the full-width buttons share: they read "Identifier"
// themselves after a plain start, keep the mask 8 whatever the item says,
// and exchange "Title", "Tag", "BorderColor", "BGColor" and "TextColor".
class FlatButtonBase : public iOSView {
public:
    QVariantMap dictionary() const override;
    // Every key but "Identifier".
    QVariantMap settings() const override;
    // "Title" ("Button" when absent) and the colours present; not "Tag".
    void setSettings(const QVariantMap& settings) override;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor bgColor() const { return m_bgColor; }
    void setBgColor(const QColor& color) { m_bgColor = color; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color) { m_borderColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }

protected:
    // The steps of initWithDictionary() up to the refresh, with the subclass's view.
    void initFlatButton(const QVariantMap& dictionary, iOSViewView* view, const QString& type);

private:
    void readColors(const QVariantMap& dictionary);
    void writeKeys(QVariantMap& dictionary) const;

    QString m_title;
    QColor m_bgColor;
    QColor m_borderColor;
    QColor m_textColor;
    qint32 m_tag = 0;
};
