#pragma once

class InspectorContactCellView;

// What a contact link row tells the contact inspector.
class InspectorContactCellViewDelegate {
public:
    virtual ~InspectorContactCellViewDelegate() = default;
    // Removes the row's link.
    virtual void deleteLink(InspectorContactCellView* row) = 0;
    // The row changed its link: stored, the page redrawn and the project
    // marked as changed.
    virtual void updateLinks(InspectorContactCellView* row) = 0;
    // The row changed its link while the user types: stored only, the page
    // shows it at its next redraw.
    virtual void storeLink(InspectorContactCellView* row) = 0;
};
