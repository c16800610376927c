#pragma once

#include "Platform/View.h"

#include <QVariantMap>

class CustomDeviceSelectorDataSource;
class CustomDeviceSelectorDelegate;

// A strip of device tabs: each a tinted picture with its name below, blue
// (#2183F7) when its tag is the selected one, dark grey otherwise. Tabs are
// drawn tabItemWidth apart but hit at a pitch of tabItemWidth + 2. Neither the
// delegate nor the data source is owned; setters do not redraw.
class CustomDeviceSelector : public View {
    Q_OBJECT
public:
    explicit CustomDeviceSelector(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    // From the data source at each drawing and each click.
    int numberOfTabs() const { return m_numberOfTabs; }
    int selectedTag() const { return m_selectedTag; }
    int selectedTabItem() const { return m_selectedTag; }
    int tabItemWidth() const { return m_tabItemWidth; }
    void setTabItemWidth(int width) { m_tabItemWidth = width; }
    CustomDeviceSelectorDelegate* delegate() const { return m_delegate; }
    void setDelegate(CustomDeviceSelectorDelegate* delegate) { m_delegate = delegate; }
    CustomDeviceSelectorDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(CustomDeviceSelectorDataSource* dataSource) { m_dataSource = dataSource; }

    // Records the tag, tells the delegate and redraws.
    void setSelectedTag(int tag);
    // Records the tag and redraws; the delegate is not told.
    void showSelectedTag(int tag);
    // The tab's "Tag" becomes the selected tag, as setSelectedTag.
    void setSelectedTab(int index);

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void countTabs();

    int m_numberOfTabs = 0;
    int m_selectedTag = 0;
    int m_tabItemWidth = 0;
    CustomDeviceSelectorDelegate* m_delegate = nullptr;
    CustomDeviceSelectorDataSource* m_dataSource = nullptr;
};
