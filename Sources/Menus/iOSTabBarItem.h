#pragma once

#include "Canvas/iOSView.h"
#include "Menus/iOSTabBarItemButton.h"

#include <QColor>
#include <QPointer>

class iOSTabBar;

// One tab of the tab bar: it stands for one content module and owns the
// button the bar places. Its own plain view is never shown.
//
// A tab read from a dictionary ("identifier", "UUID", "Title", "Active" and
// the button's frame) has a button; a tab made with init() alone, as the
// canvas makes one for a "TabBarItem" child, has none, no module and no
// title, and is never laid out.
class iOSTabBarItem : public iOSView {
public:
    ~iOSTabBarItem() override;

    // (0, 0, 32, 32) whatever the point.
    static QRectF defaultFrameWithLocation(const QPointF& location);

    // The base's plain view, type "TabBarItem".
    void init() override;
    // init(), then the button with the dictionary's frame and the tab keys;
    // the base keys ("Identifier", "iOSMask", "Hidden") are not read.
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys of the unseen plain view, then "Active", and "Title",
    // "identifier" and "UUID" (the module's) when set.
    QVariantMap dictionary() const override;
    // Loads the module's icon, the colours and the title into the button.
    void refresh() override;

    iOSTabBarItemButton* button() const { return m_button.data(); }

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString moduleUUID() const { return m_moduleUUID; }
    void setModuleUUID(const QString& uuid) { m_moduleUUID = uuid; }
    QString moduleIdentifier() const { return m_moduleIdentifier; }
    void setModuleIdentifier(const QString& identifier) { m_moduleIdentifier = identifier; }
    QColor textTintColor() const { return m_textTintColor; }
    void setTextTintColor(const QColor& color) { m_textTintColor = color; }
    QColor selectedTintColor() const { return m_selectedTintColor; }
    void setSelectedTintColor(const QColor& color) { m_selectedTintColor = color; }
    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    // The bar the tab belongs to, held without ownership.
    iOSTabBar* tabBar() const { return m_tabBar; }
    void setTabBar(iOSTabBar* tabBar) { m_tabBar = tabBar; }

private:
    // Owned; a parent view that goes first takes it along.
    QPointer<iOSTabBarItemButton> m_button;
    QString m_title;
    QString m_moduleUUID;
    QString m_moduleIdentifier;
    QColor m_textTintColor;
    QColor m_selectedTintColor;
    bool m_active = false;
    iOSTabBar* m_tabBar = nullptr;
};
