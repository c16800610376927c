#pragma once

#include "Canvas/iOSView.h"

#include <QColor>
#include <QString>

class iOSMenuButtonView;

// One button of the buttons menu. The menu makes its buttons anew at every
// refresh, sets their names, flags and colours, then refreshes each, which
// looks the pictures up in the open project and hands them to the view.
// Pictures are held by the view only.
//
// Page-item keys: the base's, the four frame keys, "AutoresizingMask",
// "Title", "ImageName" (the background picture) and "IconeName" (the icon).
class iOSMenuButton : public iOSView {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys, then "Title", "ImageName" and "IconeName" when set.
    QVariantMap dictionary() const override;
    // The background picture, the icon tinted in the text colour (black
    // without one), the texts and colours to the view. The hidden flag is
    // not applied again.
    void refresh() override;

    iOSMenuButtonView* buttonView() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    QString iconeName() const { return m_iconeName; }
    void setIconeName(const QString& name) { m_iconeName = name; }
    qint32 enableButtonColor() const { return m_enableButtonColor; }
    void setEnableButtonColor(qint32 flag) { m_enableButtonColor = flag; }
    QColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(const QColor& color) { m_buttonColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    qint32 fontSize() const { return m_fontSize; }
    void setFontSize(qint32 size) { m_fontSize = size; }

private:
    QString m_title;
    QString m_imageName;
    QString m_iconeName;
    qint32 m_enableButtonColor = 0;
    QColor m_buttonColor;
    QColor m_textColor;
    qint32 m_fontSize = 0;
};
