#pragma once

#include <QtGlobal>

class CustomPageTemplateSelector;

// Told which thumbnail of a page-template picker was clicked; the owner
// decides what the choice means and moves the highlight itself.
class CustomPageTemplateSelectorDelegate {
public:
    virtual ~CustomPageTemplateSelectorDelegate() = default;
    virtual void templateSelector(CustomPageTemplateSelector* selector, qint64 index) {}
};
