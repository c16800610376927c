#pragma once

#include "Lists/iOSTableViewCellSeparator.h"
#include "Menus/MenuRowView.h"

// A side-bar row: on the row's colour, a lighter line along its top edge and
// a darker one along its bottom edge, so that rows read as separate bands.
// A second top line is made and coloured but never placed: it stays empty.
class iOSSideBarCellView : public MenuRowView {
    Q_OBJECT
public:
    explicit iOSSideBarCellView(const QRectF& frame = QRectF());

    // The lines at the top and bottom edges in their shades of the row's
    // colour (light grey without one), then the title.
    void layoutSubviews() override;

    iOSTableViewCellSeparator* topline() const { return m_topline; }
    iOSTableViewCellSeparator* topline2() const { return m_topline2; }
    iOSTableViewCellSeparator* bottomLine() const { return m_bottomLine; }

private:
    QPointer<iOSTableViewCellSeparator> m_topline;
    QPointer<iOSTableViewCellSeparator> m_topline2;
    QPointer<iOSTableViewCellSeparator> m_bottomLine;
};
