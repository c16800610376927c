#pragma once

#include "Canvas/iOSView.h"

#include <QStringList>
#include <QVariant>

class iOSButtonView;

// The large coloured button: one of three full-size pictures ("Color" 0
// light grey, 1 dark grey, 2 red) under a caption in the default text look.
// "Action" and "ActionViewUUID" are kept and written back; nothing acts on them.
class iOSButtonLarge : public iOSView {
public:
    // A zero width or height becomes 278 x 45; the mask is always 33.
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    void refresh() override;

    iOSButtonView* buttonView() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 action() const { return m_action; }
    void setAction(qint32 action) { m_action = action; }
    qint32 style() const { return m_style; }
    void setStyle(qint32 style) { m_style = style; }
    qint32 color() const { return m_color; }
    void setColor(qint32 color) { m_color = color; }
    QVariant actionViewUUID() const { return m_actionViewUUID; }
    // The picture of the colour, named at the last refresh.
    QString imageName() const { return m_imageName; }

private:
    QString m_title;
    qint32 m_action = 0;
    QVariant m_actionViewUUID;
    qint32 m_style = 0;
    qint32 m_color = 0;
    const QStringList m_imageWithColor = {QStringLiteral("UIButtonLargeLightGray"), QStringLiteral("UIButtonLargeDarkGray"),
                                          QStringLiteral("UIButtonLargeRed")};
    QString m_imageName;
};
