#pragma once

#include "App/OneModule.h"
#include "Canvas/iOSView.h"
#include "Menus/iOSTabBarContentView.h"
#include "Menus/iOSTabBarItemButton.h"

#include <QColor>
#include <QPointer>
#include <memory>
#include <vector>

class iOSTabBarItem;
class iOSTabBarView;

// The simulated app's tab bar, the root of the tab-bar page: one tab per
// content module (positions 2 on of the module list; the splash screen and
// the navigation module get none), up to five of the active ones side by
// side at the foot of the page, and above them a picture of the selected
// module's first page.
//
// Its view (iOSTabBarView, 320 wide, the page's height) paints the bar; the
// content area above the bar and the tab buttons are the view's subviews.
// Tabs are its own list, not child items: they are neither written under
// "Items" nor children of the page. Every tab, active or not, keeps its index
// in the list; only active ones take a slot on the bar. With more than five
// active tabs the first four share the five slots with a "More" button.
//
// Its settings (the navigation module keeps them under "TabBarSettings"):
// "tabs", "BarType" (read as 1 or 4), "TintColor", "TextTintColor",
// "SelectedTintColor" (six hex digits) and "BackgroundImage" (a project picture).
class iOSTabBar : public iOSView {
public:
    static constexpr size_t maximumTabs = 11;
    // Bar height above the page's foot, and the height of a tab button.
    static constexpr int barHeight = 49;
    static constexpr int buttonHeight = 44;
    static constexpr int maximumSlots = 5;

    iOSTabBar();
    ~iOSTabBar() override;

    static QColor defaultBarTintColor();
    static QColor defaultTextTintColor();
    static QColor defaultSelectedTintColor();

    // The base's keys, the page size, "UUID", the bar view, the tabs and settings
    // (a missing colour key takes the default, an unreadable one leaves none),
    // the content area and the "More" button; then a layout. No tab is selected.
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base keys (the bar view's frame), the settings keys and "Identifier".
    QVariantMap dictionary() const override;
    QVariantMap settings() const override;
    // Replaces tabs, style, colours and background name. A missing colour key
    // keeps the colour, an unreadable one takes the default; a missing
    // background clears the name. Selects tab 0 when there are tabs, lays out.
    void setSettings(const QVariantMap& settings) override;
    // "TabBarStyle" (as it is), "TabBarTintColor", "TabBarTextTintColor" (a
    // missing colour reads black) and "TabBarBackground"; then a layout.
    void setTheme(const QVariantMap& theme);

    OneModuleList modules() const { return m_modules; }
    void setModules(const OneModuleList& modules) { m_modules = modules; }
    // One tab per module from position 2, inactive ones included; selects tab 0; lays out.
    void refreshModules();
    // Lays out the tabs and passes style, colour and background to the bar
    // view. The selection and the content area are left as they are.
    void refresh() override;
    // Shows the selected tab's page again (its picture is a snapshot).
    void updateMenu();

    // The action of every tab button: that tab becomes the only sticky one,
    // the selected one, and its page shows. Any other button selects nothing.
    void clickTabBarItem(iOSTabBarItemButton* button);
    // Ignored outside the list.
    void selectTabBarAtIndex(qint32 index);
    void selectTabBarWithItem(iOSTabBarItem* tab);
    // The picture of the first page of the tab's module above the bar; the
    // placeholder when the module, its page or its screen cannot be found.
    // Ignored outside the list.
    void setViewAtIndex(qint32 index);
    void setViewAtCurrentIndex() { setViewAtIndex(m_selectedTab); }
    // The project picture of that name becomes the bar's picture at once, and
    // the name the background name; an empty name only clears the picture.
    void setTabBarBackground(const QString& name);

    // None of the list edits lays out; callers call refresh().
    // Appends and wires the tab while the bar has fewer than eleven.
    void addTabBarItem(std::unique_ptr<iOSTabBarItem> tab);
    // The page builder's tabs: an empty one, or one it was given.
    bool addEmptyTab() override;
    bool addTab(std::unique_ptr<iOSView> tab) override;
    using iOSView::removeItem;
    void removeItem(iOSTabBarItem* tab);
    // Only while the bar has three tabs or more.
    void removeItemAtIndex(qint32 index);
    // When from < to, to is a drop position between tabs: the tab ends at to - 1.
    void moveTabBarItemAtIndex(qint32 from, qint32 to);
    qint32 nbOfTabBarItems() const { return qint32(m_tabs.size()); }
    qint32 nbOfActiveTabBarItems() const;
    // Nothing outside the list.
    iOSTabBarItem* tabBarItemAtIndex(qint32 index) const;
    const std::vector<std::unique_ptr<iOSTabBarItem>>& tabs() const { return m_tabs; }

    qint32 selectedTab() const { return m_selectedTab; }
    qint32 barStyle() const { return m_barStyle; }
    void setBarStyle(qint32 style) { m_barStyle = style; }
    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor& color) { m_barTintColor = color; }
    QColor textTintColor() const { return m_textTintColor; }
    void setTextTintColor(const QColor& color) { m_textTintColor = color; }
    QColor selectedTintColor() const { return m_selectedTintColor; }
    void setSelectedTintColor(const QColor& color) { m_selectedTintColor = color; }
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setBackgroundImageName(const QString& name) { m_backgroundImageName = name; }

    iOSTabBarView* barView() const;
    iOSTabBarContentView* contentView() const { return m_contentView.data(); }
    iOSTabBarItemButton* moreButton() const { return m_moreButton.data(); }

private:
    void wire(std::unique_ptr<iOSTabBarItem> tab);
    void replaceTabs(const QVariantList& tabDictionaries);
    void removeTabButtons();

    std::vector<std::unique_ptr<iOSTabBarItem>> m_tabs;
    qint32 m_selectedTab = 0;
    QPointer<iOSTabBarContentView> m_contentView;
    QPointer<iOSTabBarItemButton> m_moreButton;
    QString m_backgroundImageName;
    qint32 m_barStyle = 4;
    QColor m_barTintColor;
    QColor m_textTintColor;
    QColor m_selectedTintColor;
    OneModuleList m_modules;
};
