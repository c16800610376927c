#pragma once

#include "Platform/View.h"

#include <QColor>
#include <QPointer>

// The visible part of a scrolling area: shows its document view (its one
// subview) from the scroll point, its bounds origin, on. The scroll view
// (Platform/ScrollView.h) holds it and keeps its scroll bars in step.
//
// Every scroll goes through constrainScrollPoint(), which subclasses override
// to change the limits; by default the visible area stays inside the document.
// The clip view does not resize its document when it is resized itself.
class ClipView : public View {
    Q_OBJECT
public:
    explicit ClipView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    View* documentView() const { return m_documentView.data(); }
    // The previous document leaves the clip view (it is not destroyed).
    void setDocumentView(View* view);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    // The point actually scrolled to when point is proposed.
    virtual QPointF constrainScrollPoint(const QPointF& proposed);
    // Scrolls to the point as given (no limits), then tells the scroll view.
    void scrollToPoint(const QPointF& point);
    // The visible area in the document's coordinates.
    QRectF documentVisibleRect() const;

    void setFrame(const QRectF& frame) override;

Q_SIGNALS:
    void boundsChanged();
    // The document view's frame changed (after the scroll point was constrained again).
    void documentFrameChanged();

protected:
    // The document's frame changed: the scroll point is constrained again.
    virtual void viewFrameChanged();
    // The clip view's own frame changed: the same.
    virtual void clipFrameChanged();

    void drawRect(QPainter& painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<View> m_documentView;
    QMetaObject::Connection m_frameConnection;
    QColor m_backgroundColor = Qt::white;
};
