#pragma once

#include <QtGlobal>

class CustomPageTemplateSelectorView;

// Told by the picker's inner view which thumbnail was clicked.
class CustomPageTemplateSelectorViewDelegate {
public:
    virtual ~CustomPageTemplateSelectorViewDelegate() = default;
    virtual void templateSelectorView(CustomPageTemplateSelectorView* view, qint64 index) {}
};
