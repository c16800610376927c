#pragma once

class CustomPageViewSelector;

// Told which picture of a menu-type picker was clicked, after the picker has
// moved its highlight to it.
class CustomPageViewSelectorDelegate {
public:
    virtual ~CustomPageViewSelectorDelegate() = default;
    virtual void templateSelector(CustomPageViewSelector* selector, int index) {}
};
