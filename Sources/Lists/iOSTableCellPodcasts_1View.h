#pragma once

#include "Extensions/ColorView.h"
#include "Extensions/NSLabel.h"
#include "Lists/iOSTableCellView.h"
#include "Platform/ImageView.h"

#include <QPointer>

// A podcast episode: an unplayed spot at the left, the title and the
// "Posted on" line beside it, a download icon at the right end and a grey
// rule along the bottom.
//
// The rule is placed once, 320 points wide at y 75, and never laid out
// again: a wider row keeps it at that width.
class iOSTableCellPodcasts_1View : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellPodcasts_1View(const QRectF& frame = QRectF());

    void layoutSubviews() override;

    ImageView* spotView() const { return m_spotView; }
    ImageView* downloadView() const { return m_downloadView; }
    NSLabel* titleLabel() const { return m_titleLabel; }
    NSLabel* subTitleLabel() const { return m_subTitleLabel; }
    ColorView* separatorView() const { return m_separatorView; }

private:
    QPointer<ImageView> m_spotView;
    QPointer<ImageView> m_downloadView;
    QPointer<NSLabel> m_titleLabel;
    QPointer<NSLabel> m_subTitleLabel;
    QPointer<ColorView> m_separatorView;
};
