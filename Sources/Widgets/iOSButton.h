#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSButtonView;

// The system button of a page: a caption in "TextColor" (white when the item
// has none) over the project picture "ImageName", in the look "Style" picks
// (see iOSButtonView). It takes no identifier and reacts to no click.
class iOSButton : public iOSView {
public:
    // A zero width or height becomes 60 x 31.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // The picture looked up anew, title, style and colour to the view.
    void refresh() override;

    iOSButtonView* buttonView() const;

    QString imageName() const { return m_imageName; }
    // Stores the name and refreshes.
    void setImageName(const QString& name);
    qint32 tag() const { return m_tag; }
    void setTag(qint32 tag) { m_tag = tag; }
    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

private:
    QString m_imageName;
    qint32 m_tag = 0;
    qint32 m_style = 0;
    QString m_title;
    QColor m_textColor;
};
