#pragma once

#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSView.h"

#include <QColor>
#include <QPointer>

class iOSNavigationBar;
class iOSSimpleViewView;

// The root of an ordinary screen: screen-sized at (0, 0), following its
// parent's size (mask 55). It keeps the screen's header, whose title, type,
// tints and pictures live in its navigation bar model, its background
// (colour, picture and their modes) and its text colour, and it can show an
// alert over the screen.
//
// While the header is active the bar model is the first of the screen's
// children (the children own it then); otherwise the screen holds it alone.
// Its dictionary carries its current frame, and neither "Items" nor "Hidden"
// (the canvas adds the children).
class iOSSimpleView : public iOSView {
public:
    iOSSimpleView();
    ~iOSSimpleView() override;

    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // The header and background keys, optional ones only when set.
    QVariantMap settings() const override;
    // Header first (type, then each key present), the bar kept among the
    // children as enableHeader says, then the background.
    void setSettings(const QVariantMap& settings) override;
    // The five navigation-bar keys of a theme, present or not: an absent
    // colour gives black, an absent picture name clears the picture. The
    // screen is redrawn with its alert kept.
    void setTheme(const QVariantMap& theme);
    // Background to the view, the alert removed, the bar refreshed.
    void refresh() override;

    // Keeps the bar first among the children (YES) or out of them (NO).
    void activateNavigationBar(bool activate);
    // Shows the text over the screen; a null text removes the alert. A note
    // (ToSet) is kept here but drawn by the device showing the page, in a
    // strip above it: a change of note posts "UpdateCanvas" for its layout.
    void setAlertMessage(const QString& message, OverlayAlertView::Kind kind = OverlayAlertView::Kind::Failure);
    OverlayAlertView* alertOverlayView() const { return m_alertOverlayView.data(); }
    // The text of the note of what to set, null without one.
    QString note() const;

    iOSNavigationBar* navBar() const { return m_navBar; }
    bool enableHeader() const { return m_enableHeader; }
    void setEnableHeader(bool enable) { m_enableHeader = enable; }
    qint32 headerHasBackButton() const { return m_headerHasBackButton; }
    void setHeaderHasBackButton(qint32 value) { m_headerHasBackButton = value; }
    QString headerLeftButtonTitle() const { return m_headerLeftButtonTitle; }
    void setHeaderLeftButtonTitle(const QString& title) { m_headerLeftButtonTitle = title; }
    QString headerRightButtonTitle() const { return m_headerRightButtonTitle; }
    void setHeaderRightButtonTitle(const QString& title) { m_headerRightButtonTitle = title; }
    qint32 modeBackground() const { return m_modeBackground; }
    void setModeBackground(qint32 mode) { m_modeBackground = mode; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    qint32 imageMode() const { return m_imageMode; }
    void setImageMode(qint32 mode) { m_imageMode = mode; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name) { m_backgroundImageName = name; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

    // Header properties kept by the bar.
    QString headerTitle() const;
    void setHeaderTitle(const QString& title);
    qint32 headerType() const;
    void setHeaderType(qint32 type);
    QColor headerTintColor() const;
    void setHeaderTintColor(const QColor& color);
    QColor headerTintTextColor() const;
    void setHeaderTintTextColor(const QColor& color);
    QString headerCustomImageName() const;
    void setHeaderCustomImageName(const QString& name);
    QString headerCustomRetinaImageName() const;
    void setHeaderCustomRetinaImageName(const QString& name);
    Image headerCustomImage() const;
    qint32 headerHasRightButton() const;
    void setHeaderHasRightButton(qint32 value);
    qint32 headerRightButtonType() const;
    void setHeaderRightButtonType(qint32 type);
    QString headerRightButtonImageName() const;
    void setHeaderRightButtonImageName(const QString& name);

    iOSSimpleViewView* screenView() const;

private:
    // Background to the view, the bar refreshed.
    void redraw();
    // The keys of the settings, read as both the dictionary and setSettings() read them.
    void readSettings(const QVariantMap& settings);

    // The screen's own bar while it is not among the children.
    std::unique_ptr<iOSNavigationBar> m_ownNavBar;
    iOSNavigationBar* m_navBar = nullptr;
    bool m_enableHeader = false;
    qint32 m_headerHasBackButton = 0;
    QString m_headerLeftButtonTitle;
    QString m_headerRightButtonTitle;
    qint32 m_modeBackground = 0;
    QColor m_backgroundColor;
    qint32 m_imageMode = 0;
    QString m_backgroundImageName;
    QColor m_textColor;
    QPointer<OverlayAlertView> m_alertOverlayView;
};
