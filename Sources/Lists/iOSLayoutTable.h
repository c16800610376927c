#pragma once

#include "Canvas/iOSView.h"

#include <QColor>
#include <memory>
#include <vector>

class iOSLayoutTableView;

// A vertical container. While the canvas builds a page it places each child
// item of the table at currentY and then moves currentY down by the height
// the item declares. A preview screen may instead empty the table and fill
// it with controls of its own, placed by their own frames (addLayoutItem).
//
// "BackgroundColor" is read but not written back: the table's dictionary is
// the base control's.
class iOSLayoutTable : public iOSView {
public:
    ~iOSLayoutTable() override;

    using iOSView::initWithDictionary;
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The colour to the view, then the base's refresh (hidden flag, redraw).
    void refresh() override;

    iOSLayoutTableView* layoutTableView() const;

    // Adds the control's view on top of the table's and keeps the control;
    // neither the control nor currentY moves.
    void addLayoutItem(std::unique_ptr<iOSView> item);
    // Takes every subview out of the table's view, the canvas's children's
    // included, and drops the layout items. currentY stays.
    void removeAllLayoutItems();

    // Where the next child goes; 0 when made, and left alone by refresh().
    qint32 currentY() const override { return m_currentY; }
    void setCurrentY(qint32 y) override { m_currentY = y; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }

private:
    qint32 m_currentY = 0;
    QColor m_backgroundColor;
    std::vector<std::unique_ptr<iOSView>> m_layoutItems;
};
