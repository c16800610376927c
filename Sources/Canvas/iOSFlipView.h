#pragma once

#include "Canvas/iOSView.h"

#include <memory>
#include <vector>

// Shows one page at a time out of several. Each page is a control (the
// canvas wraps each child item in a custom view) owned here, apart from the
// items; only the page shown has its view inside the flip view's.
class iOSFlipView : public iOSView {
public:
    // Sits at (0, 0) of its parent whatever origin it is given; mask 55.
    void initWithDictionary(const QVariantMap& dictionary) override;
    // Its own dictionary: "Identifier" when set, "Type" and the current frame only.
    QVariantMap dictionary() const override;

    // Appends a page; nothing is shown until it is flipped to.
    void addSubFlipView(std::unique_ptr<iOSView> page);
    // Shows the page at index, sized to the flip view. The index shown already,
    // or one outside the pages, changes nothing.
    void flipToViewAtIndex(qint32 index);

    qint32 currentIndex() const { return m_currentIndex; }
    iOSView* currentView() const { return m_currentView; }
    const std::vector<std::unique_ptr<iOSView>>& subViews() const { return m_subViews; }
    void setSubViews(std::vector<std::unique_ptr<iOSView>> pages);

private:
    qint32 m_currentIndex = -1;
    iOSView* m_currentView = nullptr;
    std::vector<std::unique_ptr<iOSView>> m_subViews;
};
