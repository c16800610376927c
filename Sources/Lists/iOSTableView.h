#pragma once

#include "Canvas/iOSView.h"

#include <memory>

class iOSTableCell;
class iOSTableViewView;

// A plain table: rows stacked from the top at their own heights, as wide as
// the table, over white. Its rows are its items; the canvas adds a standard
// row for each "ListCellStd" child, as high as "CellRowHeight".
//
// Unlike most controls it starts as a plain control: "Identifier", "Hidden"
// and "iOSMask" are not read, "AutoresizingMask" gives way to the fixed 39,
// and a zero width or height stays zero.
class iOSTableView : public iOSView {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    // The base's keys and "CellRowHeight".
    QVariantMap dictionary() const override;
    // Translucency to the view, the rows restacked and laid out, a redraw.
    void refresh() override;

    iOSTableViewView* tableView() const;

    // Appends the row and restacks the rows; the row is not refreshed.
    void addRow(std::unique_ptr<iOSTableCell> row);
    // A standard row as wide as the table and cellRowHeight() high, appended.
    bool addStandardRow(const QVariantMap& row) override;
    // An index that names no row does nothing.
    void removeRowAtIndex(qint32 index);
    qint32 numberOfLines() const { return qint32(items().size()); }
    // Null for an index that names no row.
    iOSTableCell* cellAtIndex(qint32 index) const;

    bool translucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }
    // The height of the standard rows the canvas adds.
    qint32 cellRowHeight() const { return m_cellRowHeight; }
    void setCellRowHeight(qint32 height) { m_cellRowHeight = height; }

private:
    bool m_translucent = false;
    qint32 m_cellRowHeight = 44;
};
