#pragma once

#include "Canvas/iOSViewView.h"

// A plain area that draws nothing: its children show over what lies beneath.
class iOSScrollViewView : public iOSViewView {
    Q_OBJECT
public:
    using iOSViewView::iOSViewView;

    const Image& imageContent() const { return m_imageContent; }
    void setImageContent(const Image& image) { m_imageContent = image; }

private:
    Image m_imageContent;
};
