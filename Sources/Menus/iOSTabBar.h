#pragma once

#include "Canvas/KeyedControl.h"

#include <memory>
#include <vector>

// The tab bar menu, the root of a tab bar page. It holds at most ten tabs.
// For now it keeps its settings and its tabs and draws nothing.
class iOSTabBar : public KeyedControl {
public:
    static constexpr size_t maximumTabs = 10;

    iOSTabBar()
        : KeyedControl({QStringLiteral("TabBarView"),
                        {QStringLiteral("UUID"), QStringLiteral("BarType"), QStringLiteral("TintColor"),
                         QStringLiteral("TextTintColor"), QStringLiteral("SelectedTintColor"),
                         QStringLiteral("SelectedTextColor"), QStringLiteral("BackgroundImage")}})
    {
    }

    // Tabs past the tenth are ignored.
    void addTabBarItem(std::unique_ptr<iOSView> item)
    {
        if (item && m_tabs.size() < maximumTabs)
            m_tabs.push_back(std::move(item));
    }
    const std::vector<std::unique_ptr<iOSView>>& tabs() const { return m_tabs; }

private:
    std::vector<std::unique_ptr<iOSView>> m_tabs;
};
