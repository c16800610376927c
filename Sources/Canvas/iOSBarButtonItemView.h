#pragma once

#include "Canvas/iOSViewView.h"
#include "Extensions/UIFlatButton.h"

#include <QColor>
#include <QPointer>


// Draws a bar button. A back button is the three-slice back picture with
// "Back" on it; any other button is a flat button face over the bounds, its
// title and icon serving only to size it. White 12-point system text for both.
// The face is a subview made or dropped whenever the back-button flag changes,
// never while drawing: a child added during a paint misses that paint (and
// every first snapshot), and changing the widget tree mid-paint is unsafe.
class iOSBarButtonItemView : public iOSViewView {
    Q_OBJECT
public:
    // Loads "UIBarButton.png" and "UIBarBackButton.png"; title "Title".
    explicit iOSBarButtonItemView(const QRectF& frame = QRectF());

    // The width the item's text or icon needs, truncated: "Back" for a back
    // button, the title for type 99, else the icon's width when there is an
    // icon, else the title's width.
    int calcButtonWidth() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const Image& icone() const { return m_icone; }
    void setIcone(const Image& icone) { m_icone = icone; }
    bool isBackButton() const { return m_isBackButton; }
    // Drops the flat face of a back button, or gives one to any other.
    void setIsBackButton(bool backButton);
    qint32 buttonType() const { return m_buttonType; }
    void setButtonType(qint32 type) { m_buttonType = type; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }
    // The flat face of an ordinary button; nothing for a back button.
    UIFlatButton* flatButton() const { return m_flatButton.data(); }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    void updateFlatButton();

    Image m_buttonImage; // never drawn: the flat face takes its place
    Image m_backButtonImage;
    QString m_title;
    Image m_icone;
    bool m_isBackButton = false;
    qint32 m_buttonType = 0;
    QColor m_tintColor;
    QPointer<UIFlatButton> m_flatButton;
};
