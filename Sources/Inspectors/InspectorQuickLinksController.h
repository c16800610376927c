#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class ModuleQuickLinks;
class OneModule;
class QMimeData;
class QuickLinksCell;
class QuickLinksCellManager;
class QuickLinksTableView;
class View;

// The quick links of a module: one row per service (mail, web, social
// networks) with a check box that switches it on or off and a field for its
// link; rows are reordered by dragging. Every change goes into the module at
// once, the table is redrawn and the module's page reloads its list.
//
// The row managers are rebuilt for each module shown and move together with
// their entries when a row is dragged, so a row keeps the controls of its
// entry.
class InspectorQuickLinksController : public QObject {
public:
    // The drag type of the table's rows.
    static inline const QString PasteboardType = QStringLiteral("QuickLinks");

    InspectorQuickLinksController();
    ~InspectorQuickLinksController() override;

    static InspectorQuickLinksController* sharedController();

    QWidget* view() const;
    QuickLinksTableView* tableView() const { return m_oTableView; }
    const QList<QuickLinksCellManager*>& itemsManager() const { return m_itemsManager; }

    ModuleQuickLinks* module() const;
    void setModule(ModuleQuickLinks* module);
    // Keeps the module (none when it is no quick-links module) and builds its rows.
    void setItem(OneModule* module);
    // Takes the former rows' controls off the table and makes one manager a link.
    void reloadManager();
    // Redraws the table and has the module's page reload its links.
    void refresh();
    // A row's check box or link changed: its entry goes into the module.
    void updateLink(QuickLinksCellManager* manager);

    // The table's data source: every link, active or not.
    qint64 numberOfRowsInTableView(const QuickLinksTableView* table) const;
    QVariantMap objectValueForRow(int row) const;
    // Fills the shared cell for the row: handle shown, no icon, the link's
    // title, the row's manager.
    void willDisplayCell(const QuickLinksTableView* table, QuickLinksCell& cell, int row) const;

    // Dragging: the first dragged row goes on the pasteboard as
    // {"StartingRow": row} (only from this controller's table).
    bool writeRows(const QuickLinksTableView* table, int firstRow, QMimeData* pasteboard) const;
    Qt::DropAction validateDrop(const QuickLinksTableView* table, int proposedRow) const;
    // Moves the dragged entry and its manager to the drop row. A drop from
    // elsewhere, without the row, or with a row out of range changes nothing;
    // the answer is always yes.
    bool acceptDrop(const QuickLinksTableView* table, const QMimeData* pasteboard, int row);

private:
    void clearManagers();

    QPointer<View> m_view;
    QuickLinksTableView* m_oTableView = nullptr;
    QList<QuickLinksCellManager*> m_itemsManager;
    QPointer<ModuleQuickLinks> m_module;
};
