#pragma once

#include "Canvas/iOSViewView.h"

#include <QPointer>

#include "Canvas/BackgroundContentView.h"
#include "Extensions/NSLabel.h"

// The band above a table's rows: a title over a background. The owner sizes
// it (43 points for a title, 200 for a picture), sets the background's mode
// and the title's colour and text, then calls layoutSubviews().
class iOSTableViewHeader : public iOSViewView {
    Q_OBJECT
public:
    // The background takes the rectangle as given, origin included; the title
    // is white, size 10, left-aligned, over a clear ground.
    explicit iOSTableViewHeader(const QRectF& frame = QRectF());

    // The title at (8, 0, width - 16, 43); the background keeps its frame.
    void layoutSubviews();

    NSLabel* titleLabel() const { return m_titleLabel; }
    void setTitleLabel(NSLabel* label) { m_titleLabel = label; }
    BackgroundContentView* backgroundView() const { return m_backgroundView; }
    void setBackgroundView(BackgroundContentView* view) { m_backgroundView = view; }

private:
    QPointer<NSLabel> m_titleLabel;
    QPointer<BackgroundContentView> m_backgroundView;
};
