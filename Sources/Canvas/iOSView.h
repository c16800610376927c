#pragma once

#include "Canvas/iOSViewView.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <memory>

// The model of a simulated control. Every control is a pair: a model derived
// from iOSView, which is built from one widget dictionary of a page, keeps
// the control's settings and gives its dictionary back, and a drawing view
// derived from iOSViewView, which the model owns and feeds. Models never
// paint: refresh() pushes the model's state to its view and asks it to redraw.
//
// Construction is in two steps, so that a subclass's own init() runs:
//   auto control = std::make_unique<iOSLabel>();
//   control->initWithDictionary(item);     // calls init() first
// A control made without a dictionary calls init() alone. Controls are
// created by name only through the closed registry (Canvas/CanvasClasses.h).
//
// A new control follows the same steps in its initWithDictionary():
//   1. iOSView::initWithDictionary(dictionary)   identifier, "iOSMask", "Hidden"
//   2. setType("Label")
//   3. read the frame (WidgetKeys::frame)
//   4. setView(new iOSLabelView(frame)) and give it its autoresizing mask
//   5. read its own keys
//   6. refresh()
// and, when it writes more than the base keys, extends dictionary().
//
// Ownership: the model owns its child models (items) and its view. Child
// views are subviews of their parent's view; when a view is destroyed with
// its superview first, the model notices and does not destroy it again.
class iOSView {
public:
    iOSView() = default;
    virtual ~iOSView();
    iOSView(const iOSView&) = delete;
    iOSView& operator=(const iOSView&) = delete;

    // The rectangle at the point that a new control of this kind takes.
    static QRectF defaultFrameWithLocation(const QPointF& location);

    // A plain drawing view with an empty frame and the mask 9, "iOSMask" -1, no items.
    virtual void init();
    // init(), then "Identifier" and "iOSMask" when present and "Hidden".
    virtual void initWithDictionary(const QVariantMap& dictionary);
    // The base keys: "Type", "Identifier" and "UUID" when set, "Hidden",
    // "iOSMask" unless -1, the design frame, "AutoresizingMask" and "Items".
    virtual QVariantMap dictionary() const;
    // The inspector-editable subset of the control's settings.
    virtual QVariantMap settings() const { return {}; }
    virtual void setSettings(const QVariantMap&) {}
    // Applies the hidden flag to the view and marks it for redraw.
    virtual void refresh();

    // What a page's builder (Canvas) asks of the kinds that hold children of
    // their own, so that it need not know those kinds; the defaults take nothing.
    // Called once on a control made from a page item.
    virtual void madeFromPageItem() {}
    // A standard row of a plain table; false when the control holds no rows.
    virtual bool addStandardRow(const QVariantMap&) { return false; }
    // A tab, empty or given; false (and the tab dropped) when the control holds no tabs.
    virtual bool addEmptyTab() { return false; }
    virtual bool addTab(std::unique_ptr<iOSView>) { return false; }
    // Where a stacking container places its next child.
    virtual qint32 currentY() const { return 0; }
    virtual void setCurrentY(qint32) {}

    QString type() const { return m_type; }
    iOSViewView* view() const { return m_view.data(); }

    const QList<iOSView*>& items() const { return m_items; }
    // Children are owned once added; neither call touches the views.
    void addItem(std::unique_ptr<iOSView> item);
    // At index, kept within the list.
    void insertItem(qsizetype index, std::unique_ptr<iOSView> item);
    std::unique_ptr<iOSView> removeItem(iOSView* item);
    // The first direct child with this identifier; never a grandchild.
    iOSView* viewWithIdentifier(const QString& identifier) const;

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }
    QString UUID() const { return m_UUID; }
    void setUUID(const QString& uuid) { m_UUID = uuid; }
    qint32 iOSMask() const { return m_iOSMask; }
    void setIOSMask(qint32 mask) { m_iOSMask = mask; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    void setSelected(bool selected);

    // The view's current frame and mask; a model without a view answers zeros.
    QRectF frame() const;
    void setFrame(const QRectF& frame);
    void setFrameOrigin(const QPointF& origin);
    int autoresizingMask() const;
    void setAutoresizingMask(int mask);
    // The view's design frame; setting it also sets the current frame.
    QRectF originalFrame() const;
    void setOriginalFrame(const QRectF& frame);
    // The new size at the current origin, which then becomes the design frame.
    void setSize(double width, double height);
    // One point on the current frame only; the design frame stays.
    void moveLeft();
    void moveRight();
    void moveUp();
    void moveDown();

protected:
    void setType(const QString& type) { m_type = type; }
    // Puts the control's own drawing view in place of the previous one, which is destroyed.
    void setView(iOSViewView* view);

private:
    QPointer<iOSViewView> m_view;
    QString m_type;
    QList<iOSView*> m_items;
    bool m_hidden = false;
    bool m_selected = false;
    qint32 m_iOSMask = -1;
    QString m_UUID;
    QString m_identifier;
};
