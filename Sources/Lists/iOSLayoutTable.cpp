/*
 * Sets up the layout table from its page item and manages the controls a screen places in it.
 * refresh() pushes the stored colour to the view before the base refresh runs.
 */
#include "Lists/iOSLayoutTable.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Lists/iOSLayoutTableView.h"

iOSLayoutTable::~iOSLayoutTable() = default;

void iOSLayoutTable::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    const QRectF frame = WidgetKeys::frame(dictionary);
    setType(QStringLiteral("LayoutTable"));
    auto* view = new iOSLayoutTableView(frame);
    // Unlike the lists and the grid, the table takes its mask from the item.
    view->setAutoresizingMask(WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask")));
    setView(view);
    const QString color = QStringLiteral("BackgroundColor");
    // Without the key the colour is invalid, and the view then paints no background.
    m_backgroundColor = dictionary.contains(color) ? ColorExtensions::colorWithHexString(WidgetKeys::stringValue(dictionary, color)) : QColor();
    m_currentY = 0;
    m_layoutItems.clear();
    refresh();
}

iOSLayoutTableView* iOSLayoutTable::layoutTableView() const
{
    return qobject_cast<iOSLayoutTableView*>(view());
}

void iOSLayoutTable::refresh()
{
    if (iOSLayoutTableView* view = layoutTableView())
        view->setBackgroundColor(m_backgroundColor);
    iOSView::refresh();
}

void iOSLayoutTable::addLayoutItem(std::unique_ptr<iOSView> item)
{
    if (!item)
        return;
    // Without either view the control is still kept, but nothing of it is shown.
    if (view() && item->view()) {
        view()->addSubview(item->view());
        // Raised so that the added control lies over the table's earlier subviews.
        item->view()->raise();
    }
    m_layoutItems.push_back(std::move(item));
}

void iOSLayoutTable::removeAllLayoutItems()
{
    if (view()) {
        for (View* subview : view()->subviews())
            subview->removeFromSuperview();
    }
    m_layoutItems.clear();
}
