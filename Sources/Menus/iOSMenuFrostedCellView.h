#pragma once

#include "Lists/iOSTableViewCellSeparator.h"
#include "Menus/MenuRowView.h"

// A frosted-menu row: no background at all, so the blurred drawer shows
// through, the title in Helvetica a fifth larger than the standard text, and
// a light grey line along the bottom edge.
class iOSMenuFrostedCellView : public MenuRowView {
    Q_OBJECT
public:
    explicit iOSMenuFrostedCellView(const QRectF& frame = QRectF());

    // The bottom line along the bottom edge, then the title.
    void layoutSubviews() override;

    iOSTableViewCellSeparator* bottomLine() const { return m_bottomLine; }

    // Helvetica at 1.2 times the standard size of 13 points (15.6); fonts
    // come in whole pixels here, so 16.
    static QFont titleFont();

private:
    QPointer<iOSTableViewCellSeparator> m_bottomLine;
};
