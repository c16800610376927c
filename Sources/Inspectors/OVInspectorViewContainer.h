#pragma once

#include "Inspectors/OVInspectorViewDelegate.h"
#include "Platform/View.h"

#include <QList>

class OVInspectorView;

// An inspector column: stacks its sections one under the other, in the order
// of their index, each at the column's full width and its own height, with
// no gap, and makes itself as tall as the sections together, so that an
// enclosing scroll view scrolls the stack. Every add, removal, header click
// and change of its own frame stacks the sections again. Sections of equal
// index keep the order in which they were added.
//
// Inside a scroll view (Platform/ScrollView.h) the column is at least as wide
// as the visible area.
class OVInspectorViewContainer : public View, public OVInspectorViewDelegate {
    Q_OBJECT
public:
    explicit OVInspectorViewContainer(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    void setFrame(const QRectF& frame) override;

    // Height: the sections' heights summed; width: its own, or the width of
    // the enclosing scroll view's document rectangle. Sets the frame without
    // stacking again.
    void updateBounds();
    // Sorts and places the sections.
    void arrangeViews();
    void headerClicked(OVInspectorView* section) override;

    // Adds the section once: a section already held changes nothing. The
    // column becomes its delegate and owns it. The flag is not read: a
    // section keeps the state it has (new ones are expanded).
    void addInspectorView(OVInspectorView* section, bool expanded);
    // Sets the section's index, then adds it as above.
    void addInspectorView(OVInspectorView* section, qint64 index, bool expanded);
    // Destroys the section when it is held; its body goes back to its inspector.
    void removeInspectorView(OVInspectorView* section);
    void removeAllInspectorViews();

    const QList<OVInspectorView*>& inspectorViews() const { return m_inspectorViews; }

private:
    QList<OVInspectorView*> m_inspectorViews;
};
