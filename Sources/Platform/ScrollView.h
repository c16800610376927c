#pragma once

#include "Platform/ClipView.h"
#include "Platform/View.h"

#include <QPointer>

class QScrollBar;

// A scrolling area: a clip view that shows part of a document view, with a
// vertical and a horizontal scroll bar shown over its edges while the
// document is larger than the visible area. The clip view can be replaced by one of a subclass
// (setContentView), which keeps the document.
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    ClipView* contentView() const { return m_contentView.data(); }
    // The new clip view takes the document of the previous one, which is destroyed.
    void setContentView(ClipView* clip);
    View* documentView() const;
    void setDocumentView(View* view);
    // The visible area in the document's coordinates.
    QRectF documentVisibleRect() const;

    // A scroller that is switched off never shows, even while its direction can scroll.
    bool hasVerticalScroller() const { return m_hasVerticalScroller; }
    void setHasVerticalScroller(bool on);
    bool hasHorizontalScroller() const { return m_hasHorizontalScroller; }
    void setHasHorizontalScroller(bool on);

    // The scroll bars follow the clip view's scroll point and document.
    void reflectScrolledClipView(ClipView* clip);

    void setFrame(const QRectF& frame) override;

private:
    void tile();
    void scrollBarMoved(Qt::Orientation orientation);

    QPointer<ClipView> m_contentView;
    QScrollBar* m_vertical = nullptr;
    QScrollBar* m_horizontal = nullptr;
    bool m_reflecting = false;
    bool m_hasVerticalScroller = true;
    bool m_hasHorizontalScroller = true;
};
