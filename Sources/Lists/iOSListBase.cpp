/*
 * Holds what the lists share: the stacking table view with a click filter, the stored keys, the
 * making of rows from a template or a registered class, and deferred row building. refresh() only
 * schedules buildRows() for when the view is drawn. numberOfLines() and cellAtIndex() run any
 * pending build first so they see fresh rows. The destructor cancels the pending build, since the
 * scheduled call holds this.
 */
#include "Lists/iOSListBase.h"

#include "Canvas/RowClasses.h"
#include "Canvas/WidgetKeys.h"
#include "Lists/CellTemplate.h"
#include "Lists/iOSTableCellGeneric.h"
#include "Lists/iOSTableViewView.h"
#include "Platform/DeferredViewWork.h"
#include "Platform/NotificationCenter.h"

#include <QMouseEvent>

#include <cmath>

namespace {

// Rows take no clicks of their own: a click on one reaches the list's view,
// which posts "ListRowClicked" (sender: the view, "Index": the row's place
// among the rows shown) for the list's screen.
class RowClicks : public QObject {
public:
    explicit RowClicks(iOSTableViewView* view)
        : QObject(view)
        , m_view(view)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only releases on the list's own view are handled; every other event passes on untouched.
        if (watched != m_view || event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* click = static_cast<QMouseEvent*>(event);
        const QList<iOSView*>* rows = m_view->displayedCells();
        if (click->button() != Qt::LeftButton || !rows)
            return false;
        // Only table cells with a view are counted: with the items X (not a cell), A and B, a
        // click on B posts Index 1.
        qint64 index = 0;
        for (iOSView* item : *rows) {
            if (!dynamic_cast<iOSTableCell*>(item) || !item->view())
                continue;
            if (item->view()->geometry().contains(click->position().toPoint())) {
                NotificationCenter::defaultCenter().post(QStringLiteral("ListRowClicked"), m_view,
                                                         {{QStringLiteral("Index"), index}});
                // The click is consumed once it has been posted.
                return true;
            }
            ++index;
        }
        return false;
    }

private:
    iOSTableViewView* m_view;
};

}

void iOSListBase::initList(const QVariantMap& dictionary, const QString& type)
{
    init();
    if (dictionary.contains(QStringLiteral("Identifier")))
        setIdentifier(WidgetKeys::stringValue(dictionary, QStringLiteral("Identifier")));
    setType(type);
    auto* view = new iOSTableViewView(WidgetKeys::frame(dictionary));
    // Flexible width and height, side margins and the margin below: the list follows its page.
    view->setAutoresizingMask(55);
    setView(view);
    // The filter is the view's child, so it is destroyed with the view.
    view->installEventFilter(new RowClicks(view));
}

QVariantMap iOSListBase::dictionaryHead() const
{
    QVariantMap dictionary;
    // An identifier that is empty but not null is still written.
    if (!identifier().isNull())
        dictionary.insert(QStringLiteral("Identifier"), identifier());
    if (!UUID().isNull())
        dictionary.insert(QStringLiteral("UUID"), UUID());
    dictionary.insert(QStringLiteral("Type"), type());
    // The design frame is written, not the current one, so a list resized with its page writes
    // back the frame it was designed with.
    WidgetKeys::writeFrame(dictionary, originalFrame());
    return dictionary;
}

void iOSListBase::readStoredKeys(const QVariantMap& dictionary)
{
    m_numberOfRows = WidgetKeys::intValue(dictionary, QStringLiteral("NumberOfRows"), 10);
    m_pullToRefresh = WidgetKeys::intValue(dictionary, QStringLiteral("PullToRefresh"));
    m_hideTabBar = WidgetKeys::intValue(dictionary, QStringLiteral("HideTabBar"));
}

void iOSListBase::writeStoredKeys(QVariantMap& dictionary) const
{
    dictionary.insert(QStringLiteral("NumberOfRows"), WidgetKeys::integer(m_numberOfRows));
    dictionary.insert(QStringLiteral("PullToRefresh"), WidgetKeys::integer(m_pullToRefresh));
    dictionary.insert(QStringLiteral("HideTabBar"), WidgetKeys::integer(m_hideTabBar));
}

QString iOSListBase::styleFrom(const QVariantMap& dictionary, const QString& defaultStyle)
{
    return dictionary.contains(QStringLiteral("CellStyleClass"))
        ? WidgetKeys::stringValue(dictionary, QStringLiteral("CellStyleClass"))
        : defaultStyle;
}

QString iOSListBase::description() const
{
    return QStringLiteral("CellClass is %1").arg(m_cellStyleClass);
}

QString iOSListBase::placeholderText()
{
    return QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipisicing elit, sed do eiusmod tempor incididunt ut labore et dolore magna aliqua.");
}

iOSTableViewView* iOSListBase::tableView() const
{
    return qobject_cast<iOSTableViewView*>(view());
}

iOSListBase::~iOSListBase()
{
    // The scheduled build holds this, so it must not run after the list is gone.
    DeferredViewWork::cancel(tableView());
}

qint32 iOSListBase::numberOfLines() const
{
    // A refresh still waiting is done first, so the count matches the rows now due.
    buildWaitingRows();
    return qint32(items().size());
}

iOSTableCell* iOSListBase::cellAtIndex(qint32 index) const
{
    buildWaitingRows();
    if (index < 0 || index >= items().size())
        return nullptr;
    return dynamic_cast<iOSTableCell*>(items().at(index));
}

std::unique_ptr<iOSTableCell> iOSListBase::makeRow(const QString& cellStyle, const QVariantMap& item, qint32 classWidth)
{
    // A template wins over a row class of the same style, and its row is made 320 wide whatever
    // classWidth is.
    if (std::optional<QVariantMap> model = CellTemplate::templateForStyle(cellStyle)) {
        auto row = std::make_unique<iOSTableCellGeneric>();
        row->initWithModel(*model, 320);
        return row;
    }
    // Named as the templates are: a style already starting with "iOS" is not prefixed again.
    const QString className = cellStyle.startsWith(QLatin1String("iOS")) ? cellStyle : QStringLiteral("iOS") + cellStyle;
    return rowClasses().create(className, item, classWidth);
}

std::pair<qint32, std::shared_ptr<iOSListGenericDataSource>> iOSListBase::sourceItems() const
{
    std::shared_ptr<iOSListGenericDataSource> source = m_dataSource.lock();
    // A count of 2^32 + 5 gives 5, and a count of 2^31 gives -2147483648.
    const qint32 count = source ? qint32(quint32(quint64(source->numberOfSourceItems()))) : 0;
    return {count, std::move(source)};
}

void iOSListBase::clearRows()
{
    // Rows are destroyed while still inside the table view: taking each out
    // first walks the window's whole focus chain per row, which made a
    // thousand-row refresh quadratic.
    while (!items().isEmpty())
        removeItem(items().last());
    // The view is left with no cell list rather than the emptied one.
    if (iOSTableViewView* view = tableView())
        view->setCells(nullptr);
}

qint32 iOSListBase::classRowWidth() const
{
    // A view 320.7 wide gives rows 320 wide.
    return qint32(std::trunc(frame().width()));
}

void iOSListBase::refresh()
{
    DeferredViewWork::runWhenDrawn(tableView(), [this] { buildRows(); });
}

void iOSListBase::buildWaitingRows() const
{
    // Runs at once any build that refresh() left waiting for a drawing.
    DeferredViewWork::runNow(tableView());
}

void iOSListBase::showRows(bool layoutTableAgain)
{
    iOSTableViewView* view = tableView();
    if (!view)
        return;
    // The view keeps a pointer to the list's own items, not a copy.
    view->setCells(&items());
    if (layoutTableAgain)
        view->_layoutTableView();
    for (iOSView* item : items()) {
        // Rows without a cell view are skipped.
        if (auto* row = dynamic_cast<iOSTableCell*>(item); row && row->cellView())
            row->cellView()->layoutSubviews();
    }
    view->setNeedsDisplay();
}
