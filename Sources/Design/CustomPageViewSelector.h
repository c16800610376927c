#pragma once

#include "Platform/Image.h"
#include "Platform/View.h"

#include <QList>
#include <QVariantList>

class CustomPageViewSelectorDelegate;

// The menu-type picker: 100 x 150 pictures in rows that wrap to the view's
// width (x from 20 in steps of 130, rows 170 apart from 20 below the top),
// with a dark grey frame around the highlighted one. A click moves the
// highlight itself and tells the delegate, which is not owned. The cells
// drawn ("X", "Y" from the top, "W", "H") are kept for the clicks, so a click
// before the first drawing selects nothing. The owner redraws the picker
// after reset, addPage and setSelectedIndex.
class CustomPageViewSelector : public View {
    Q_OBJECT
public:
    explicit CustomPageViewSelector(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    void reset();
    void addPage(const Image& picture);
    const QList<Image>& pageViews() const { return m_pageViews; }
    const QVariantList& pageSettings() const { return m_pageSettings; }
    // -1 (none) at first.
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index) { m_selectedIndex = index; }
    CustomPageViewSelectorDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomPageViewSelectorDelegate* delegate) { m_delegate = delegate; }

    void didSelectIndex(int index);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<Image> m_pageViews;
    QVariantList m_pageSettings;
    int m_selectedIndex = -1;
    CustomPageViewSelectorDelegate* m_delegate = nullptr;
};
