/*
 * Keeps a column of inspector sections stacked from the top down. Each add, removal and header
 * click runs arrangeViews: it sorts the sections by index, lets updateBounds size the column to
 * their summed heights, and then lays each section below the one before it. setFrame also
 * restacks, so a change of the column's width reaches every section. The column deletes the
 * sections it holds when they are removed.
 */
#include "Inspectors/OVInspectorViewContainer.h"

#include "Inspectors/OVInspectorView.h"
#include "Platform/ClipView.h"

#include <algorithm>

OVInspectorViewContainer::OVInspectorViewContainer(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void OVInspectorViewContainer::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    arrangeViews();
}

void OVInspectorViewContainer::updateBounds()
{
    // Uses each section's current height, so a folded section counts only its header.
    double height = 0.0;
    for (const OVInspectorView* section : m_inspectorViews)
        height += section->frame().height();
    double width = bounds().width();
    // The document rectangle of a scroll view is the document's frame widened
    // to the visible width when the document is narrower.
    if (auto* clip = qobject_cast<ClipView*>(parentWidget()); clip && clip->documentView() == this)
        width = std::max(width, clip->frame().width());
    // Calls View::setFrame directly, because this class's setFrame would run arrangeViews again
    // and recurse.
    View::setFrame(QRectF(frame().topLeft(), QSizeF(width, height)));
}

void OVInspectorViewContainer::arrangeViews()
{
    // Stable: the menu panel gives two of its sections the same index, and
    // they stay in the order they were added.
    std::stable_sort(m_inspectorViews.begin(), m_inspectorViews.end(),
                     [](const OVInspectorView* a, const OVInspectorView* b) { return a->index() < b->index(); });
    // Must run before the width is read, so that the sections take the width as widened to the
    // clip view.
    updateBounds();
    const double width = bounds().width();
    double y = 0;
    for (OVInspectorView* section : m_inspectorViews) {
        const double height = section->frame().height();
        // Example: sections 40 and 140 high land at y 0 and y 40, and the column becomes 180 high.
        section->setFrame(QRectF(0, y, width, height));
        y += height;
    }
}

void OVInspectorViewContainer::headerClicked(OVInspectorView*)
{
    arrangeViews();
}

void OVInspectorViewContainer::addInspectorView(OVInspectorView* section, bool)
{
    // A null section or one already held returns before anything changes.
    if (!section || m_inspectorViews.contains(section))
        return;
    m_inspectorViews.append(section);
    section->setDelegate(this);
    addSubview(section);
    arrangeViews();
}

void OVInspectorViewContainer::addInspectorView(OVInspectorView* section, qint64 index, bool expanded)
{
    if (!section)
        return;
    // The index is set before adding, so the sort in arrangeViews already sees it.
    section->setIndex(index);
    section->setDelegate(this);
    addInspectorView(section, expanded);
}

void OVInspectorViewContainer::removeInspectorView(OVInspectorView* section)
{
    if (!m_inspectorViews.removeOne(section))
        return;
    // The section leaves the list before it is deleted, so arrangeViews never reads the freed
    // pointer.
    delete section;
    arrangeViews();
}

void OVInspectorViewContainer::removeAllInspectorViews()
{
    // The list is emptied before the deletes, so the arrangeViews that follows finds no sections
    // and shrinks the column to height 0.
    const QList<OVInspectorView*> sections = std::exchange(m_inspectorViews, {});
    qDeleteAll(sections);
    arrangeViews();
}
