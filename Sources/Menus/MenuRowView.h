#pragma once

#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/iOSTableCellView.h"

#include <QColor>
#include <QPointer>

// The drawing view shared by the rows of the drawer menus: the module's icon
// in a 32-point square 6 points from the left, vertically centred, and its
// title from x = 50. A row style adds its lines in its own constructor and
// then lays itself out.
class MenuRowView : public iOSTableCellView {
    Q_OBJECT
public:
    // The title is white on a clear ground, in the font, left-aligned.
    MenuRowView(const QRectF& frame, const QFont& titleFont);

    // The title at (50, 0, 200, 43) whatever the row's width: a long title
    // runs past a narrow row's edge, as the menus always drew it. The icon
    // keeps the place it was made at.
    void layoutSubviews() override;
    // A row resized with its list (the device's width) lays itself out again,
    // so its lines keep to its edges.
    void setFrame(const QRectF& frame) override;

    NSLabel* titleLabel() const { return m_titleLabel; }
    void setTitleLabel(NSLabel* label) { m_titleLabel = label; }
    OVImageView* iconeView() const { return m_iconeView; }
    void setIconeView(OVImageView* view) { m_iconeView = view; }
    void setTextColor(const QColor& color);
    // The row's colour; the side bar's lines take theirs from it.
    QColor color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }

private:
    QPointer<NSLabel> m_titleLabel;
    QPointer<OVImageView> m_iconeView;
    QColor m_color;
};
