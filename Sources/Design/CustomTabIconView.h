#pragma once

#include "Platform/View.h"

class CustomTabIconViewDataSource;
class CustomTabIconViewDelegate;

// The icon tab bar across the top of the workspace: slots of equal whole-point
// width laid from the left, each an icon tinted in the slot's colour above its
// title; the selected slot is blue, the others dark grey. The slot count is
// asked of the data source at every drawing, so the bar follows it without
// being told. The width left over by the truncation stays empty at the right
// and takes no clicks.
//
// Delegate and data source are not owned. y grows upwards.
class CustomTabIconView : public View {
    Q_OBJECT
public:
    explicit CustomTabIconView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    bool isFlipped() const override { return false; }

    // Selects the slot and tells the delegate, even when it was selected
    // already (so a second click runs the slot's action again), then redraws.
    void setSelectedTab(qint32 index);
    qint32 selectedTabItem() const { return m_selectedTab; }
    qint32 numberOfTabs() const { return m_numberOfTabs; }
    qint32 tabItemWidth() const { return m_tabItemWidth; }

    CustomTabIconViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomTabIconViewDelegate* delegate) { m_delegate = delegate; }
    CustomTabIconViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(CustomTabIconViewDataSource* dataSource) { m_dataSource = dataSource; }

    // A click at x points from the bar's left edge: selects the slot under it.
    // Answers whether the click goes on to the ordinary handling (it does not
    // beyond the last slot).
    bool clickAtX(double x);

    static QColor selectedColor();
    static QColor unselectedColor();

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Takes the slot count from the data source and the slot width from the bounds.
    void updateSlots();

    CustomTabIconViewDelegate* m_delegate = nullptr;
    CustomTabIconViewDataSource* m_dataSource = nullptr;
    qint32 m_numberOfTabs = 0;
    qint32 m_selectedTab = 0;
    qint32 m_tabItemWidth = 0;
};
