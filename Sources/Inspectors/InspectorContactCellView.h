#pragma once

#include "Platform/View.h"

#include <QVariantMap>

class InspectorContactCellViewDelegate;
class QPushButton;

// The base of the contact inspector's rows: a red cross that deletes the
// row's link, the row's place in the module's links when the rows were built
// and the link record it shows. A row edits its own copy of the record and
// hands it to the delegate, which stores it at the row's place.
class InspectorContactCellView : public View {
    Q_OBJECT
public:
    explicit InspectorContactCellView(const QRectF& frame, QWidget* parent = nullptr);

    static double cellViewHeight() { return 48; }

    QPushButton* deleteButton() const { return m_deleteButton; }
    // Puts the delete button back in its place for the row's size.
    virtual void refresh();
    // The delete button's action.
    void deleteRow();

    InspectorContactCellViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(InspectorContactCellViewDelegate* delegate) { m_delegate = delegate; }
    qint32 index() const { return m_index; }
    void setIndex(qint32 index) { m_index = index; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    const QVariantMap& linkItem() const { return m_linkItem; }
    void setLinkItem(const QVariantMap& item) { m_linkItem = item; }

protected:
    // The delete button's frame for the row's bounds.
    virtual QRectF deleteButtonFrame() const;
    QVariantMap m_linkItem;

private:
    QPushButton* m_deleteButton = nullptr;
    InspectorContactCellViewDelegate* m_delegate = nullptr;
    qint32 m_index = 0;
    bool m_selected = false;
};
