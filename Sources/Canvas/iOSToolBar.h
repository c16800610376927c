#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSToolBarItem;
class iOSToolBarView;

// The bottom bar of a screen, 44 points high at y 436 of the design canvas,
// holding up to five items (its children), each an icon with a title.
// Preview screens find it by the identifier "Toolbar", keep its settings and
// give it the project theme.
//
// Bar styles: 0 the blue bar picture repeated, 1 a flat tint (grey 220 when
// none) under the double-resolution background picture, 2 and 4 a flat tint,
// any other nothing. Only "RetinaBackgroundImage" is ever drawn.
class iOSToolBar : public iOSView {
public:
    static constexpr qsizetype maximumItems = 5;

    // (0, 436, 320, 44) whatever the point.
    static QRectF defaultFrameWithLocation(const QPointF& location);

    // The base's; the frame with y 436; "UUID"; a bar view with the mask 15;
    // the bar keys, absent colours taking their defaults.
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base's with "BarStyle" and the picture names and colours when set.
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // "BarStyle" and the picture names as given (absent: 0 and none); the
    // colours only when present.
    void setSettings(const QVariantMap& settings) override;
    // The theme's tool-bar style and colours (each colour when present) and
    // the project pictures "toolbar.png" and "toolbar@2x.png".
    void setTheme(const QVariantMap& theme);
    // Lays the items out across the bar and gives the view its style, tint
    // and background picture.
    void refresh() override;

    // Takes the item while the bar holds fewer than five; no refresh.
    bool addToolBarItem(std::unique_ptr<iOSToolBarItem> item);
    // Removes the item at the index only while the bar holds more than two.
    void removeItemAtIndex(qsizetype index);
    qsizetype nbOfToolBarItems() const { return items().size(); }
    // Nothing outside the list.
    iOSToolBarItem* toolBarItemAtIndex(qsizetype index) const;

    qint32 barStyle() const { return m_barStyle; }
    void setBarStyle(qint32 style) { m_barStyle = style; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }
    QColor selectedItemColor() const { return m_selectedItemColor; }
    void setSelectedItemColor(const QColor& color) { m_selectedItemColor = color; }
    QColor textTintColor() const { return m_textTintColor; }
    void setTextTintColor(const QColor& color) { m_textTintColor = color; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name) { m_backgroundImageName = name; }
    QString backgroundRetinaImageName() const { return m_backgroundRetinaImageName; }
    void setBackgroundRetinaImageName(const QString& name) { m_backgroundRetinaImageName = name; }

    iOSToolBarView* barView() const;

    // The x of item index among count items: 140 alone, else spread from 40 to 240.
    static qint32 itemX(qsizetype index, qsizetype count);

private:
    qint32 m_barStyle = 0;
    QColor m_tintColor;
    QColor m_selectedItemColor;
    QColor m_textTintColor;
    QString m_backgroundImageName;
    QString m_backgroundRetinaImageName;
};
