#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <memory>

class CanvasView;
class View;
class iOSView;
class iOSViewView;

// Turns one screen's page description into a tree of simulated controls.
//
// createRootItem() makes the root control from the page's "Type"; then each
// page item goes to addNewItem(), which builds its control from its "Type"
// (viewWithItem(), the widget factory) and places the item's children by the
// rules of the container they sit in (addSubItem()). savedCanvas() gives the
// whole tree back as one dictionary.
//
// The canvas view is always 320 x 480 points, the design size of a screen,
// whatever the page's own size. An item of type "ListPlain" is changed in
// place (its "FrameSizeWidth" becomes the canvas width): the item overloads
// that take a mutable dictionary change the caller's dictionary, children
// under "Items" included.
class Canvas {
public:
    static constexpr qint32 designWidth = 320;
    static constexpr qint32 designHeight = 480;

    // The canvas view at the rectangle's origin, 320 x 480, autoresizing mask 33.
    explicit Canvas(const QRectF& frame = QRectF());
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Builds the root from the page dictionary. An unknown page type leaves
    // the canvas empty, and no item is added to it afterwards.
    void createRootItem(const QVariantMap& page);

    // Builds the item and its children as a child of the root; nothing without a root.
    iOSView* addNewItem(QVariantMap& item);
    iOSView* addNewItem(const QVariantMap& item);
    // The control for the item's "Type", or nothing for a type that makes none.
    std::unique_ptr<iOSView> viewWithItem(QVariantMap& item);
    // Builds the item as a root child with its view in view, then its children.
    iOSView* addItem(QVariantMap& item, View* inView);
    // Builds the item as a child of parent with its view in view, then its children.
    iOSView* addItem(QVariantMap& item, iOSView* parent, View* inView);
    // Places a child dictionary inside its parent control by the container rules.
    void addSubItem(QVariantMap& child, iOSView* parent);
    // Hands a tab to the root; nothing when the root takes no tabs.
    void addTabBarItem(std::unique_ptr<iOSView> item);

    CanvasView* view() const;
    iOSView* rootItem() const { return m_root.get(); }
    iOSViewView* rootView() const;
    // The root's own list of children (shared with it, never a copy): what
    // is added to the root is here at once. Empty without a root.
    const QList<iOSView*>& canvasItems() const;
    qsizetype numberOfItems() const { return canvasItems().size(); }
    // The root child at index; nothing outside the list.
    iOSView* itemAtIndex(qsizetype index) const;

    void refresh();
    // Removes the item's view from its superview and the item from its parent (destroying it).
    void deleteItem(iOSView* item, iOSView* parent);
    // No hit testing on the canvas.
    iOSView* itemWithGlobalLocation(const QPointF&) const { return nullptr; }

    // The root's dictionary with "Items" (the root children's dictionaries),
    // "Name" when the canvas has one and "Orientation"; empty without a root.
    QVariantMap savedCanvas() const;

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // 0 portrait, any other value landscape.
    qint32 orientation() const { return m_orientation; }
    void setOrientation(qint32 orientation) { m_orientation = orientation; }
    qint32 canvasWidth() const { return m_canvasWidth; }
    qint32 canvasHeight() const { return m_canvasHeight; }

private:
    void addChildren(QVariantMap& item, iOSView* control);

    QPointer<CanvasView> m_view;
    std::unique_ptr<iOSView> m_root;
    QString m_name;
    qint32 m_orientation = 0;
    qint32 m_canvasWidth = designWidth;
    qint32 m_canvasHeight = designHeight;
};
