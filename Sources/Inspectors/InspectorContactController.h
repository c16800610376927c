#pragma once

#include "Inspectors/InspectorContactCellViewDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>

class ContactLinksTableView;
class ModuleContactFull;
class OneModule;
class QComboBox;
class QMimeData;
class QPushButton;
class View;

// The links of a contact page: a pop-up of seven kinds (image header, map,
// call, e-mail, web site, Twitter, Facebook) and an add button over a table
// of one row a link, each edited in place, deleted with its cross and moved
// by dragging. After every addition, deletion, move, finished text edit and
// change of a header or map the page is redrawn and the project counts as
// changed.
class InspectorContactController : public QObject, public InspectorContactCellViewDelegate {
public:
    // The drag type of the table's rows.
    static inline const QString PasteboardType = QStringLiteral("ContactLink");

    InspectorContactController();
    ~InspectorContactController() override;

    static InspectorContactController* sharedController();

    QWidget* view() const;
    QComboBox* linksPopup() const { return m_oLinksPopup; }
    QPushButton* addButton() const { return m_addButton; }
    ContactLinksTableView* tableView() const { return m_oTableView; }
    // The seven starting links, in the pop-up's order.
    const QVariantList& links() const { return m_links; }
    const QList<View*>& itemsViews() const { return m_itemsViews; }

    ModuleContactFull* module() const;
    void setModule(ModuleContactFull* module);
    // Keeps the module (none when it is no contact module) and builds its rows.
    void setItem(OneModule* module);
    void fillLinks();
    // Appends a new link of the kind chosen in the pop-up.
    void addLink();
    void reloadItems();

    void deleteLink(InspectorContactCellView* row) override;
    void updateLinks(InspectorContactCellView* row) override;
    void storeLink(InspectorContactCellView* row) override;

    int numberOfRowsInTableView(const ContactLinksTableView* table) const;
    View* viewForRow(const ContactLinksTableView* table, int row) const;
    double heightOfRow(const ContactLinksTableView* table, int row) const;
    void writeRows(const ContactLinksTableView* table, int firstRow, QMimeData* pasteboard) const;
    // Moves the dragged link to the drop row; a drop from elsewhere, without
    // the row, or with a row out of range changes nothing. Always yes.
    bool acceptDrop(const ContactLinksTableView* table, const QMimeData* pasteboard, int row);

private:
    void clearItems();
    void layoutBody();

    QPointer<View> m_view;
    QComboBox* m_oLinksPopup = nullptr;
    QPushButton* m_addButton = nullptr;
    ContactLinksTableView* m_oTableView = nullptr;
    QVariantList m_links;
    QList<View*> m_itemsViews;
    QPointer<ModuleContactFull> m_module;
};
