#include "Menus/iOSMenuList.h"

#include "Canvas/iOSCustomViewView.h"
#include "Lists/iOSTableViewView.h"
#include "Menus/MenuIcons.h"
#include "Menus/MenuKeys.h"
#include "Menus/iOSMenuListCell.h"

#include <algorithm>

namespace {
namespace menulist {

const QString kTitle = QStringLiteral("Title");
const QString kBGColor = QStringLiteral("BGColor");
const QString kNbRows = QStringLiteral("NbRows");
const QString kButtonColor = QStringLiteral("ButtonColor");
const QString kTextColor = QStringLiteral("TextColor");
const QString kButtonImageName = QStringLiteral("ButtonImageName");
const QString kEnableCustomizeButton = QStringLiteral("EnableCustomizeButton");
const QString kEnableButtonColor = QStringLiteral("EnableButtonColor");
const QString kEnableButtonIcon = QStringLiteral("EnableButtonIcon");

// Flexible sides, width and top margin: the table stays at the page's foot.
constexpr int tableMask = View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin;

} // namespace menulist
} // namespace

QRectF iOSMenuList::defaultFrameWithLocation(const QPointF&)
{
    return QRectF(0, 0, 320, 320);
}

iOSCustomViewView* iOSMenuList::menuView() const
{
    return qobject_cast<iOSCustomViewView*>(view());
}

void iOSMenuList::initWithDictionary(const QVariantMap& d)
{
    iOSView::initWithDictionary(d);
    setType(QStringLiteral("MenuList"));
    const QRectF frame = WidgetKeys::frame(d);
    auto* view = new iOSCustomViewView(frame);
    view->setTransparent(true);
    view->setAutoresizingMask(MenuKeys::pageMask);
    setView(view);
    const qint32 tableHeight = defaultRows * iOSMenuListCell::height;
    auto* table = new iOSTableViewView(QRectF(0, frame.height() - tableHeight, frame.width(), tableHeight));
    table->setTranslucent(true);
    table->setAutoresizingMask(menulist::tableMask);
    view->addSubview(table);
    m_tableView = table;
}

QVariantMap iOSMenuList::dictionary() const
{
    QVariantMap d = iOSView::dictionary();
    if (!m_title.isNull())
        d.insert(menulist::kTitle, m_title);
    MenuKeys::insertColor(d, menulist::kBGColor, m_bgColor);
    d.insert(menulist::kNbRows, WidgetKeys::integer(m_nbRows));
    return d;
}

QVariantMap iOSMenuList::settings() const
{
    QVariantMap s{{menulist::kNbRows, WidgetKeys::integer(m_nbRows)},
                  {menulist::kEnableCustomizeButton, WidgetKeys::integer(m_enableCustomizeButtons)},
                  {menulist::kEnableButtonColor, WidgetKeys::integer(m_enableButtonColor)},
                  {menulist::kEnableButtonIcon, WidgetKeys::integer(m_enableButtonIcon)}};
    if (!m_title.isNull())
        s.insert(menulist::kTitle, m_title);
    MenuKeys::insertColor(s, menulist::kBGColor, m_bgColor);
    MenuKeys::insertColor(s, menulist::kButtonColor, m_buttonColor);
    MenuKeys::insertColor(s, menulist::kTextColor, m_textColor);
    if (!m_buttonImageName.isNull())
        s.insert(menulist::kButtonImageName, m_buttonImageName);
    return s;
}

void iOSMenuList::setSettings(const QVariantMap& s)
{
    m_title = WidgetKeys::stringValue(s, menulist::kTitle);
    m_bgColor = MenuKeys::color(s, menulist::kBGColor);
    m_nbRows = WidgetKeys::intValue(s, menulist::kNbRows, defaultRows);
    if (m_nbRows < 1)
        m_nbRows = defaultRows;
    m_buttonColor = MenuKeys::color(s, menulist::kButtonColor);
    m_textColor = MenuKeys::color(s, menulist::kTextColor);
    m_buttonImageName = WidgetKeys::stringValue(s, menulist::kButtonImageName);
    m_enableCustomizeButtons = WidgetKeys::intValue(s, menulist::kEnableCustomizeButton);
    m_enableButtonColor = WidgetKeys::intValue(s, menulist::kEnableButtonColor);
    m_enableButtonIcon = WidgetKeys::intValue(s, menulist::kEnableButtonIcon);
    refresh();
}

void iOSMenuList::removeRows()
{
    // The table lets go of the rows' views before the rows go.
    if (m_tableView)
        m_tableView->setCells(nullptr);
    while (!items().isEmpty())
        removeItem(items().constLast());
}

void iOSMenuList::refresh()
{
    iOSCustomViewView* view = menuView();
    const QRectF frame = view ? view->frame() : QRectF();
    const qint32 width = qint32(frame.width());
    const qint32 height = qint32(frame.height());
    if (m_tableView)
        m_tableView->setTranslucent(true);
    removeRows();

    qint32 count = 0;
    for (qsizetype i = 2; i < m_modules.size(); ++i) {
        const OneModule* module = m_modules.at(i).get();
        if (!module || !module->active())
            continue;
        auto row = std::make_unique<iOSMenuListCell>();
        row->initWithDictionary(QVariantMap(), width);
        if (m_enableButtonIcon != 0)
            row->setIcone(MenuIcons::largeIcon(module->UUID(), module->identifier()));
        row->setTitle(module->title());
        row->setTitleColor(m_textColor);
        // The cell base draws no background; the band is the row's own.
        row->setModeBackground(4);
        row->setTranslucent(m_enableButtonColor == 0);
        if (m_enableButtonColor != 0)
            row->setColor(m_buttonColor);
        row->refresh();
        addItem(std::move(row));
        ++count;
    }

    // Rows past the limit are made but lie below the page's foot.
    const qint32 shown = std::min(count, m_nbRows);
    if (iOSTableViewView* table = m_tableView.data()) {
        const qint32 tableHeight = shown * iOSMenuListCell::height;
        table->setFrame(QRectF(0, height - tableHeight, width, tableHeight));
        table->setCells(&items());
        table->_layoutTableView();
    }
    if (view)
        view->setNeedsDisplay();
}
