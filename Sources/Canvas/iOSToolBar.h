#pragma once

#include "Canvas/KeyedControl.h"

#include <memory>
#include <vector>

// The tool bar at the foot of a screen, with its items. For now it keeps its
// settings and its items and draws nothing.
class iOSToolBar : public KeyedControl {
public:
    iOSToolBar()
        : KeyedControl({QStringLiteral("Toolbar"),
                        {QStringLiteral("Style"), QStringLiteral("TintColor"), QStringLiteral("BackgroundImage"),
                         QStringLiteral("RetinaBackgroundImage")},
                        -1})
    {
    }

    void addToolBarItem(std::unique_ptr<iOSView> item)
    {
        if (item)
            m_toolBarItems.push_back(std::move(item));
    }
    const std::vector<std::unique_ptr<iOSView>>& toolBarItems() const { return m_toolBarItems; }

private:
    std::vector<std::unique_ptr<iOSView>> m_toolBarItems;
};
