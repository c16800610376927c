#pragma once

#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Lists/iOSTableCellView.h"

#include <QPointer>

// A news item as a white card with a one-point grey border, inset 5 points
// from the row's edges: the bold title at the top left, the "Posted on" line
// under it and the picture at the right end.
class iOSTableCellNews_5View : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellNews_5View(const QRectF& frame = QRectF());

    // The picture keeps its 110 x 60 at the right end; the labels follow the width.
    void layoutSubviews() override;

    ColorView* outsideFramebox() const { return m_outsideFramebox; }
    ColorView* insideFramebox() const { return m_insideFramebox; }
    OVImageView* imageView() const { return m_imageView; }
    NSLabel* titleLabel() const { return m_titleLabel; }
    NSLabel* pubDateLabel() const { return m_pubDateLabel; }

private:
    QPointer<ColorView> m_outsideFramebox;
    QPointer<ColorView> m_insideFramebox;
    QPointer<OVImageView> m_imageView;
    QPointer<NSLabel> m_titleLabel;
    QPointer<NSLabel> m_pubDateLabel;
};
