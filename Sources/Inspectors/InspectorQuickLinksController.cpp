/*
 * Shows a quick-links module's entries as rows of a table, each row backed by a cell manager that
 * holds its controls. reloadManager rebuilds one manager per entry, tagged with its index, and
 * sizes the body to the table. updateLink writes a manager's data back to its entry; refresh then
 * reloads the table and restarts the module's data manager. Drags move an entry and its manager
 * together, so each row keeps its controls.
 */
#include "Inspectors/InspectorQuickLinksController.h"

#include "Inspectors/InspectorLayout.h"
#include "Inspectors/QuickLinksCell.h"
#include "Inspectors/QuickLinksCellManager.h"
#include "Inspectors/QuickLinksTableView.h"
#include "Inspectors/RowDrag.h"
#include "Modules/ModuleQuickLinks.h"
#include "Platform/View.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <utility>

namespace {
namespace inspectorquicklinks {
const QString kTitle = QStringLiteral("Title");
} // namespace inspectorquicklinks
}

InspectorQuickLinksController::InspectorQuickLinksController()
{
    // Starts 0 high; reloadManager later sizes the body to the table.
    m_view = InspectorLayout::body(0);
    m_view->setObjectName(QStringLiteral("InspectorQuickLinks"));
    m_oTableView = new QuickLinksTableView(this, m_view);
    InspectorLayout::shared<InspectorQuickLinksController>() = this;
}

InspectorQuickLinksController::~InspectorQuickLinksController()
{
    clearManagers();
    delete m_view;
}

InspectorQuickLinksController* InspectorQuickLinksController::sharedController()
{
    return InspectorLayout::sharedController<InspectorQuickLinksController>();
}

QWidget* InspectorQuickLinksController::view() const
{
    return m_view;
}

ModuleQuickLinks* InspectorQuickLinksController::module() const
{
    return m_module;
}

void InspectorQuickLinksController::setModule(ModuleQuickLinks* module)
{
    m_module = module;
}

void InspectorQuickLinksController::setItem(OneModule* module)
{
    setModule(dynamic_cast<ModuleQuickLinks*>(module));
    reloadManager();
}

void InspectorQuickLinksController::clearManagers()
{
    // Deleting a manager takes its controls off the table. The list is
    // emptied first, so that nothing a dying control sends finds its row.
    const QList<QuickLinksCellManager*> managers = std::exchange(m_itemsManager, {});
    qDeleteAll(managers);
}

void InspectorQuickLinksController::reloadManager()
{
    clearManagers();
    // No module gives no rows, so the table is only emptied.
    const qint64 count = m_module ? m_module->numberOfQuickLinks() : 0;
    for (qint64 i = 0; i < count; ++i) {
        QuickLinksCellManager* manager = QuickLinksCellManager::controller();
        manager->setDelegate(this);
        // updateLink finds a row by the manager's place in the list, not by this tag, so a moved
        // row still writes to its own entry.
        manager->setTag(qint32(i));
        manager->setData(m_module->quickLinkAtIndex(qint32(i)));
        manager->refresh();
        m_itemsManager.append(manager);
    }
    m_oTableView->reloadData();
    // The body takes the table's height so the section fits every row.
    m_view->setFrameSize(QSizeF(m_view->width(), m_oTableView->height()));
}

void InspectorQuickLinksController::refresh()
{
    m_oTableView->reloadData();
    if (m_module)
        m_module->restartDataManager();
}

void InspectorQuickLinksController::updateLink(QuickLinksCellManager* manager)
{
    const qsizetype row = m_itemsManager.indexOf(manager);
    // Ignores managers no longer in the list and any row past the end of the module's links.
    if (!m_module || row < 0 || row >= m_module->quickLinks().size())
        return;
    m_module->quickLinks()[row] = manager->data();
    refresh();
}

qint64 InspectorQuickLinksController::numberOfRowsInTableView(const QuickLinksTableView*) const
{
    // Uses the smaller count so no row lacks a manager or an entry; 5 links and 4 managers show 4
    // rows.
    return m_module ? std::min<qint64>(m_module->numberOfQuickLinks(), m_itemsManager.size()) : 0;
}

QVariantMap InspectorQuickLinksController::objectValueForRow(int row) const
{
    return m_module ? m_module->quickLinkAtIndex(row) : QVariantMap();
}

void InspectorQuickLinksController::willDisplayCell(const QuickLinksTableView*, QuickLinksCell& cell, int row) const
{
    cell.setSlider(true);
    cell.setImage(Image());
    cell.setServiceName(objectValueForRow(row).value(inspectorquicklinks::kTitle).toString());
    // A row beyond the managers gets a null manager.
    cell.setManager(row >= 0 && row < m_itemsManager.size() ? m_itemsManager.at(row) : nullptr);
}

bool InspectorQuickLinksController::writeRows(const QuickLinksTableView* table, int firstRow,
                                              QMimeData* pasteboard) const
{
    if (table != m_oTableView || !pasteboard)
        return false;
    RowDrag::write(pasteboard, PasteboardType, firstRow);
    return true;
}

Qt::DropAction InspectorQuickLinksController::validateDrop(const QuickLinksTableView*, int) const
{
    return Qt::MoveAction;
}

bool InspectorQuickLinksController::acceptDrop(const QuickLinksTableView* table, const QMimeData* pasteboard, int row)
{
    // True is returned for every drop, whether or not anything moved.
    if (table != m_oTableView || !m_module)
        return true;
    // The managers move with their entries, so each row keeps its controls.
    const auto move = RowDrag::move(pasteboard, PasteboardType, row, m_module->numberOfQuickLinks());
    // Moves only when both lists have the same length, so indexes stay paired; 3 links with 2
    // managers moves nothing.
    if (!move || m_itemsManager.size() != m_module->numberOfQuickLinks())
        return true;
    // The entry and its manager move by the same indexes, then refresh reloads the table and
    // restarts the module.
    RowDrag::moveEntry(m_module->quickLinks(), move->first, move->second);
    RowDrag::moveEntry(m_itemsManager, move->first, move->second);
    refresh();
    return true;
}
