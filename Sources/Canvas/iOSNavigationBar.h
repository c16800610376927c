#pragma once

#include "Canvas/iOSView.h"

#include <QColor>

class iOSBarButtonItem;
class iOSNavigationBarView;

// The top bar of a simulated screen. A screen (iOSSimpleView) keeps one as
// the holder of its header: title, bar type, tints and custom pictures. The
// preview does not show this model's view: it builds a bar view of its own
// from the screen's header, and the canvas never makes a bar from a page item.
//
// Bar types: 2 the custom picture, 4 a flat tint; 0, 1 and 3 no longer exist
// (drawn without background, with a diagnostic); any other draws no background.
class iOSNavigationBar : public iOSView {
public:
    iOSNavigationBar();
    ~iOSNavigationBar() override;

    // The base's, then a 320 x 480 bar view, type "NavigationBar", title "Title".
    void init() override;
    // The plain base initialiser (no shared keys), the frame, "UUID", a bar
    // view with the mask 9, "Title", "CustomImage", "CustomRetinaImage".
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base's, with "Title", "CustomImage" and "CustomRetinaImage" when set.
    QVariantMap dictionary() const override;
    // Resolves the custom picture ("navbar@2x.png" on a double-resolution
    // device, else customImageName), gives it and the tints to the view,
    // refreshes the right item. The title and type stay with the model.
    void refresh() override;

    // An item is placed on the bar's view at (10, 6, 60, 31) (left) or
    // (250, 6, 60, 31) (right); nothing removes the current one.
    void setLeftButton(std::unique_ptr<iOSBarButtonItem> item);
    void setRightButton(std::unique_ptr<iOSBarButtonItem> item);
    iOSBarButtonItem* leftButton() const { return m_leftButton.get(); }
    iOSBarButtonItem* rightButton() const { return m_rightButton.get(); }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint32 barType() const { return m_barType; }
    void setBarType(qint32 type) { m_barType = type; }
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color) { m_tintColor = color; }
    QColor tintTextColor() const { return m_tintTextColor; }
    void setTintTextColor(const QColor& color) { m_tintTextColor = color; }
    const Image& customImage() const { return m_customImage; }
    QString customImageName() const { return m_customImageName; }
    void setCustomImageName(const QString& name) { m_customImageName = name; }
    QString customRetinaImageName() const { return m_customRetinaImageName; }
    void setCustomRetinaImageName(const QString& name) { m_customRetinaImageName = name; }
    // Kept for the owning screen.
    qint32 headerHasRightButton() const { return m_headerHasRightButton; }
    void setHeaderHasRightButton(qint32 value) { m_headerHasRightButton = value; }
    qint32 headerRightButtonType() const { return m_headerRightButtonType; }
    void setHeaderRightButtonType(qint32 type) { m_headerRightButtonType = type; }
    QString headerRightButtonImageName() const { return m_headerRightButtonImageName; }
    void setHeaderRightButtonImageName(const QString& name) { m_headerRightButtonImageName = name; }

    iOSNavigationBarView* barView() const;

private:
    void placeButton(std::unique_ptr<iOSBarButtonItem>& slot, std::unique_ptr<iOSBarButtonItem> item,
                     const QRectF& frame);

    std::unique_ptr<iOSBarButtonItem> m_leftButton;
    std::unique_ptr<iOSBarButtonItem> m_rightButton;
    qint32 m_headerHasRightButton = 0;
    qint32 m_headerRightButtonType = 0;
    QString m_headerRightButtonImageName;
    qint32 m_barType = 0;
    QString m_title;
    QColor m_tintColor;
    QColor m_tintTextColor;
    Image m_customImage;
    QString m_customImageName;
    QString m_customRetinaImageName;
};
