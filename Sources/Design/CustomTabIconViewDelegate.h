#pragma once

#include <QString>
#include <QVariantMap>

class CustomTabIconView;

// Gives the icon tab bar its slots: how many, and each slot's entry, a map
// with "Title" (the text under the icon) and "Icon" (the name of an
// application picture). An empty map is a slot that draws nothing.
class CustomTabIconViewDataSource {
public:
    virtual ~CustomTabIconViewDataSource() = default;
    virtual quint32 numberOfTabsInTabView(CustomTabIconView* tabView) = 0;
    virtual QVariantMap tabViewObjectValueAtIndex(CustomTabIconView* tabView, qint32 index) = 0;
};

// Told which slot the user or the owner selected, even when it was selected already.
class CustomTabIconViewDelegate {
public:
    virtual ~CustomTabIconViewDelegate() = default;
    virtual void tabViewDidSelectTab(CustomTabIconView* tabView, qint32 index) {}
};
