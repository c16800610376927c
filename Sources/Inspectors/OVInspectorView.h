#pragma once

#include "Inspectors/OVInspectorViewHeaderDelegate.h"
#include "Platform/View.h"

#include <QColor>
#include <QPointer>
#include <QString>

class OVInspectorViewDelegate;

// A section of an inspector column without a title bar: it shows one
// inspector's view, its body, on a white ground, and takes the body's frame.
// The column orders its sections by index.
//
// The body belongs to its inspector, which outlives the section and shows the
// same view in the next section: a section gives its body back (hidden,
// without a parent) when it is given another body or is destroyed.
//
// Flipped: y grows downwards from the top edge.
class OVInspectorView : public View, public OVInspectorViewHeaderDelegate {
    Q_OBJECT
public:
    explicit OVInspectorView(const QRectF& frame = QRectF(), QWidget* parent = nullptr);
    ~OVInspectorView() override;

    // The previous body leaves the section; the section takes the new body's
    // frame, whose own frame stays as it is (now read in the section's
    // coordinates). Nothing gives the section an empty frame.
    virtual void setBody(QWidget* body);
    QWidget* body() const { return m_body.data(); }
    // collapsed: the new state (true folds). Here it only hides or shows the
    // body; the height stays.
    virtual void setExpanded(bool collapsed);
    // A plain section has no header: nothing happens.
    void headerClicked(OVInspectorViewHeader* header) override {}

    // The column; not owned.
    OVInspectorViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(OVInspectorViewDelegate* delegate) { m_delegate = delegate; }
    virtual QString name() const { return m_name; }
    virtual void setName(const QString& name) { m_name = name; }
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    // Filled behind the body; an invalid colour fills nothing.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    // Setting the flag alone changes no frame and hides nothing.
    bool collapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed) { m_collapsed = collapsed; }

    // A view's frame in its parent, for Views and plain widgets alike.
    static QRectF frameOf(const QWidget* view);
    static void setFrameOf(QWidget* view, const QRectF& frame);

protected:
    // A body that grows or shrinks (a list gaining a row) takes its section
    // and the sections under it along: the column stacks them again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void watchBody(QWidget* body);
    // What the section shows, and the height above it.
    virtual QWidget* shownBody() const { return m_body.data(); }
    virtual double headerHeight() const { return 0; }
    void drawRect(QPainter& painter, const QRectF& rect) override;
    // Takes the view out of this section, if it is in it, without destroying it.
    void giveBack(QWidget* view);

private:
    void bodyHeightChanged(QWidget* body);

    QPointer<QWidget> m_body;
    OVInspectorViewDelegate* m_delegate = nullptr;
    QString m_name;
    qint64 m_index = 0;
    QColor m_backgroundColor = Qt::white;
    bool m_collapsed = false;
};
