#include "Lists/iOSTableView.h"

#include "Canvas/WidgetKeys.h"
#include "Lists/iOSTableCell.h"
#include "Lists/iOSTableCellStd.h"
#include "Lists/iOSTableViewView.h"

void iOSTableView::initWithDictionary(const QVariantMap& dictionary)
{
    init();
    setType(QStringLiteral("ListPlain"));
    m_cellRowHeight = WidgetKeys::intValue(dictionary, QStringLiteral("CellRowHeight"), 44);
    auto* view = new iOSTableViewView(WidgetKeys::frame(dictionary));
    view->setAutoresizingMask(39);
    setView(view);
    view->setCells(&items());
    m_translucent = false;
    refresh();
}

QVariantMap iOSTableView::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    dictionary.insert(QStringLiteral("CellRowHeight"), WidgetKeys::integer(m_cellRowHeight));
    return dictionary;
}

iOSTableViewView* iOSTableView::tableView() const
{
    return qobject_cast<iOSTableViewView*>(view());
}

void iOSTableView::refresh()
{
    iOSTableViewView* view = tableView();
    if (!view)
        return;
    view->setTranslucent(m_translucent);
    view->_layoutTableView();
    for (iOSView* item : items()) {
        if (auto* row = dynamic_cast<iOSTableCell*>(item); row && row->cellView())
            row->cellView()->layoutSubviews();
    }
    view->setNeedsDisplay();
}

bool iOSTableView::addStandardRow(const QVariantMap& row)
{
    auto cell = std::make_unique<iOSTableCellStd>();
    cell->initWithDictionary(row, qint32(frame().width()), cellRowHeight());
    addRow(std::move(cell));
    return true;
}

void iOSTableView::addRow(std::unique_ptr<iOSTableCell> row)
{
    if (!row)
        return;
    addItem(std::move(row));
    if (iOSTableViewView* view = tableView())
        view->setCells(&items());
}

void iOSTableView::removeRowAtIndex(qint32 index)
{
    if (index < 0 || index >= items().size())
        return;
    iOSView* row = items().at(index);
    if (row->view())
        row->view()->removeFromSuperview();
    removeItem(row); // destroyed with its view
    refresh();
}

iOSTableCell* iOSTableView::cellAtIndex(qint32 index) const
{
    if (index < 0 || index >= items().size())
        return nullptr;
    return dynamic_cast<iOSTableCell*>(items().at(index));
}
