#pragma once

#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableCellGenericView.h"

// A list row laid out by a cell template: built once, "CellHeight" high, at
// the width it is given (the lists give 320; the views then follow the row to
// the list's width by their autoresizing flags), and filled from its content
// item at every refresh.
class iOSTableCellGeneric : public iOSTableCell {
public:
    // Type "ListCellGeneric", the template's "CellHeight" as row height.
    void initWithModel(const QVariantMap& model, qint32 cellWidth);

    // The labels and pictures from the content item, then the row's background.
    void refresh() override;

    const QVariantMap& model() const { return m_model; }
    void setModel(const QVariantMap& model) { m_model = model; }

    iOSTableCellGenericView* genericView() const { return qobject_cast<iOSTableCellGenericView*>(view()); }

private:
    QVariantMap m_model;
};
