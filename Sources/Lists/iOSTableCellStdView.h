#pragma once

#include "Lists/iOSTableCellView.h"

#include <QPointer>

#include "Platform/ImageView.h"
#include "Extensions/NSLabel.h"

// The standard row's drawing: an accessory picture at the right end, an
// optional picture at the left, and a text and a detail text placed and
// styled by the row's style (0 one bold line; 1 detail at the right end;
// 2 a short label then the detail; 3 text above detail; others leave the
// texts where they were).
class iOSTableCellStdView : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellStdView(const QRectF& frame = QRectF());

    void layoutSubviews() override;

    NSLabel* textLabel() const { return m_textLabel; }
    NSLabel* detailTextLabel() const { return m_detailTextLabel; }
    // Made on first request, which lays the row out again.
    ImageView* imageView();
    View* backgroundView() const { return m_backgroundView; }
    // Puts the view inside the row's background, in place of the previous one.
    void setBackgroundView(View* view);
    View* selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(View* view) { m_selectedBackgroundView = view; }
    // Kept only: a selected row looks the same.
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }

private:
    QPointer<View> m_backgroundView;
    QPointer<ImageView> m_accessoryImageView;
    QPointer<NSLabel> m_textLabel;
    QPointer<NSLabel> m_detailTextLabel;
    QPointer<ImageView> m_imageView;
    QPointer<View> m_selectedBackgroundView;
    bool m_selected = false;
};
