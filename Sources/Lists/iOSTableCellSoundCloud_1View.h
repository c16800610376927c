#pragma once

#include "Extensions/NSLabel.h"
#include "Lists/iOSTableCellView.h"
#include "Platform/ImageView.h"

#include <QPointer>

// A track with a play button: the play icon at the left and the bold title
// beside it, 13 points here and 10 in the iTunes row.
class iOSTableCellSoundCloud_1View : public iOSTableCellView {
    Q_OBJECT
public:
    explicit iOSTableCellSoundCloud_1View(const QRectF& frame = QRectF());

    void layoutSubviews() override;

    ImageView* imageView() const { return m_imageView; }
    NSLabel* titleLabel() const { return m_titleLabel; }

protected:
    iOSTableCellSoundCloud_1View(const QRectF& frame, int titleSize);

private:
    QPointer<ImageView> m_imageView;
    QPointer<NSLabel> m_titleLabel;
};
