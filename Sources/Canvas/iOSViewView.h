#pragma once

#include "Platform/View.h"

// The drawing view of a simulated control. It keeps the frame it was made
// with (the design frame, written back by its model) beside its current
// frame, and draws nothing itself; each control's view draws.
//
// Hidden: the model's hidden flag is kept here so that it survives the view
// being added to a superview (adding a subview shows it otherwise), and a
// view without a superview is never shown as a window of its own.
class iOSViewView : public View {
    Q_OBJECT
public:
    // Autoresizing mask 31 (every bit but the maximum-y margin), not selected.
    explicit iOSViewView(const QRectF& frame = QRectF());

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    // Read by the simulated bars and menus when they draw.
    bool active() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    bool hiddenFlag() const { return m_hidden; }
    void setHiddenFlag(bool hidden);

    void setVisible(bool visible) override;

private:
    bool m_selected = false;
    bool m_active = false;
    bool m_hidden = false;
};
