#pragma once

#include "Platform/Image.h"

#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

// The one base of every drawn view, over QWidget.
//
// Frames are in points (doubles) in the parent's coordinate system; the
// widget's integer geometry follows from them. A view keeps the frame it was
// designed with (originalFrame) beside its current frame.
//
// Flipped: y grows downwards from the top edge, which is how QPainter draws,
// so a flipped view simply paints. An unflipped view (isFlipped() false) has y
// growing upwards: its subviews' frames are measured from its bottom edge, and
// its drawing converts its y-up geometry with flippedRect()/flippedPoint()/
// flippedPath() before painting. The painter is never mirrored, so text stays
// upright.
//
// Autoresizing: when a view's frame size changes (setFrame at once; Qt
// resizing it, on the resize event, which a hidden widget gets when shown),
// every subview View with a non-zero mask is moved and resized by the change,
// as its mask says. Along each axis the change is shared evenly among the
// flexible parts (margin before, size, margin after); no flexible part means
// the frame keeps its origin in the parent's coordinates. In a flipped parent
// the minimum-y margin is the top one, in an unflipped parent the bottom one.
// A View placed in a plain QWidget follows that widget's resizes the same way,
// unless it is in that widget's layout, which alone places it; either way its
// frame follows where Qt puts it.
class View : public QWidget {
    Q_OBJECT
public:
    enum AutoresizingMask {
        NotSizable = 0,
        MinXMargin = 1,
        WidthSizable = 2,
        MaxXMargin = 4,
        MinYMargin = 8,
        HeightSizable = 16,
        MaxYMargin = 32,
    };

    explicit View(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QRectF frame() const { return m_frame; }
    // Every frame change, Qt's resizes included, passes here: subclasses that
    // lay themselves out override it and call the base first.
    virtual void setFrame(const QRectF& frame);
    void setFrameOrigin(const QPointF& origin);
    void setFrameSize(const QSizeF& size);
    // (0, 0, frame width, frame height).
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_frame.size()); }
    // The point of this view's coordinates shown at its top-left corner (its
    // bottom-left when unflipped): subviews are placed at their frame minus
    // this origin. Scrolling moves it; drawing of the view itself is unaffected.
    QPointF boundsOrigin() const { return m_boundsOrigin; }
    void setBoundsOrigin(const QPointF& origin);

    // The design frame; setting it also makes it the current frame.
    QRectF originalFrame() const { return m_originalFrame; }
    void setOriginalFrame(const QRectF& frame);

    int autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(int mask);
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }

    virtual bool isFlipped() const { return true; }

    void addSubview(QWidget* view);
    void removeFromSuperview();
    // The superview when it is a View, else nothing.
    View* superview() const;
    // The direct children that are Views, back to front.
    QList<View*> subviews() const;

    void setNeedsDisplay() { update(); }

    // Applies the mask for a superview whose size changed from oldSize to its present size.
    void resizeWithOldSuperviewSize(const QSizeF& oldSize);
    void resizeSubviewsWithOldSize(const QSizeF& oldSize);

    // The whole view or an area of it (in its own flipped widget coordinates)
    // drawn offscreen with its subviews.
    Image snapshot(const QRectF& area = QRectF());

    // y-up geometry of this view to QPainter's top-left geometry, and back (the same mapping).
    QPointF flippedPoint(const QPointF& point) const;
    QRectF flippedRect(const QRectF& rect) const;
    QPainterPath flippedPath(const QPainterPath& path) const;

    // The frame a computed superview size would give by the mask (exposed for tests
    // and for views that lay themselves out).
    static QRectF autoresizedFrame(const QRectF& frame, int mask, const QSizeF& oldSize, const QSizeF& newSize);

Q_SIGNALS:
    // The frame changed (origin or size), whoever changed it.
    void frameChanged();

protected:
    // Draws the view. The painter has the top-left origin in points and
    // antialiasing on; rect is the area to redraw.
    virtual void drawRect(QPainter& painter, const QRectF& rect);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSizeF parentSize() const;
    // A window, or a view in a plain widget: Qt places it, and its frame follows.
    bool placedByQt() const;
    bool inParentLayout() const;
    bool parentIsUnflipped() const;
    QRect qtGeometry() const;
    void applyGeometry();
    void placeSubviews();
    void watchParent();

    QRectF m_frame;
    QRectF m_originalFrame;
    QPointF m_boundsOrigin;
    int m_autoresizingMask = NotSizable;
    bool m_autoresizesSubviews = true;
    bool m_applyingGeometry = false;
    QWidget* m_watchedParent = nullptr;
};
