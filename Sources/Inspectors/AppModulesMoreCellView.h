#pragma once

#include "Platform/View.h"

// The last row of the module list, "Add module", with a plus button picture.
// Its selected flag is kept but not drawn.
class AppModulesMoreCellView : public View {
    Q_OBJECT
public:
    explicit AppModulesMoreCellView(const QRectF& frame, QWidget* parent = nullptr);

    void refresh() {}
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    bool m_selected = false;
};
