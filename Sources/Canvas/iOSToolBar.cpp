/*
 * Holds a tool bar's style, two background picture names and three colours, and keeps its view in
 * step with them. initWithDictionary, setSettings and setTheme each fill those fields and end in
 * refresh(). refresh() detaches every subview, adds the child items' views back at positions from
 * itemX(), and passes the style, tint and double-resolution picture to the bar view. Items join
 * through addToolBarItem(), which links each one to the bar so that the item's own refresh lays
 * the bar out again. dictionary() and settings() share writeBarKeys().
 */
#include "Canvas/iOSToolBar.h"

#include "Canvas/CanvasProject.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSToolBarItem.h"
#include "Canvas/iOSToolBarView.h"
#include "Extensions/ColorExtensions.h"

namespace {

// Tint used when a dictionary has no "TintColor": opaque white.
QColor defaultTintColor()
{
    return ColorExtensions::colorWithRed(1, 1, 1, 1);
}

QColor defaultSelectedItemColor()
{
    // Selected colour used when none is given: red 0, green 122/255, blue 1.
    return ColorExtensions::colorWithRed(0, 122.0 / 255.0, 1, 1);
}

QColor defaultTextTintColor()
{
    // Text tint used when none is given: a grey at 146/255.
    return ColorExtensions::grayColorWithComponent(146.0 / 255.0);
}

// The six keys a bar writes, in its dictionary and in its settings.
void writeBarKeys(QVariantMap& d, const iOSToolBar& bar)
{
    // "BarStyle" is always written, 0 included; the picture names only when non-null.
    d.insert(QStringLiteral("BarStyle"), WidgetKeys::integer(bar.barStyle()));
    if (!bar.backgroundImageName().isNull())
        d.insert(QStringLiteral("BackgroundImage"), bar.backgroundImageName());
    if (!bar.backgroundRetinaImageName().isNull())
        d.insert(QStringLiteral("RetinaBackgroundImage"), bar.backgroundRetinaImageName());
    const std::pair<const char*, QColor> colors[] = {
        {"TintColor", bar.tintColor()},
        {"TextTintColor", bar.textTintColor()},
        {"SelectedItemColor", bar.selectedItemColor()},
    };
    // Invalid colours are left out; valid ones are written as hex strings.
    for (const auto& [key, color] : colors)
        if (color.isValid())
            d.insert(QLatin1String(key), ColorExtensions::hexStringFromColor(color));
}

} // namespace

QRectF iOSToolBar::defaultFrameWithLocation(const QPointF&)
{
    return QRectF(0, 436, 320, 44);
}

qint32 iOSToolBar::itemX(qsizetype index, qsizetype count)
{
    // A lone item needs its own case because the spread below divides by count - 1.
    if (count == 1)
        return 140;
    // Integer step 200 / (count - 1): with 3 items the step is 100, giving 40, 140 and 240. With 4
    // items the step is 66, giving 40, 106, 172 and 238.
    return qint32(index) * (200 / qint32(count - 1)) + 40;
}

void iOSToolBar::initWithDictionary(const QVariantMap& d)
{
    iOSView::initWithDictionary(d);
    // x, width and height come from the dictionary; only y is forced.
    QRectF frame = WidgetKeys::frame(d);
    // A tool bar always sits at the foot of the design canvas.
    frame.moveTop(436);
    if (d.contains(QStringLiteral("UUID")))
        setUUID(WidgetKeys::stringValue(d, QStringLiteral("UUID")));
    auto* view = new iOSToolBarView(frame);
    view->setAutoresizingMask(View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::MinYMargin);
    setView(view);
    setType(QStringLiteral("Toolbar"));

    m_barStyle = WidgetKeys::intValue(d, QStringLiteral("BarStyle"));
    m_backgroundImageName = WidgetKeys::stringValue(d, QStringLiteral("BackgroundImage"));
    m_backgroundRetinaImageName = WidgetKeys::stringValue(d, QStringLiteral("RetinaBackgroundImage"));
    // An absent key gives the default; a present one is read by colorValue as it stands.
    auto color = [&](const char* key, const QColor& absent) {
        return d.contains(QLatin1String(key)) ? WidgetKeys::colorValue(d, QLatin1String(key)) : absent;
    };
    m_tintColor = color("TintColor", defaultTintColor());
    m_textTintColor = color("TextTintColor", defaultTextTintColor());
    m_selectedItemColor = color("SelectedItemColor", defaultSelectedItemColor());
    // Lays out whatever items exist and pushes the style, tint and picture to the new view.
    refresh();
}

QVariantMap iOSToolBar::dictionary() const
{
    QVariantMap d = iOSView::dictionary();
    writeBarKeys(d, *this);
    return d;
}

QVariantMap iOSToolBar::settings() const
{
    QVariantMap s;
    writeBarKeys(s, *this);
    return s;
}

void iOSToolBar::setSettings(const QVariantMap& s)
{
    m_barStyle = WidgetKeys::intValue(s, QStringLiteral("BarStyle"));
    m_backgroundImageName = WidgetKeys::stringValue(s, QStringLiteral("BackgroundImage"));
    m_backgroundRetinaImageName = WidgetKeys::stringValue(s, QStringLiteral("RetinaBackgroundImage"));
    // Unlike initWithDictionary, an absent colour keeps the current one rather than going back to
    // its default.
    if (s.contains(QStringLiteral("TintColor")))
        m_tintColor = WidgetKeys::colorValue(s, QStringLiteral("TintColor"));
    if (s.contains(QStringLiteral("TextTintColor")))
        m_textTintColor = WidgetKeys::colorValue(s, QStringLiteral("TextTintColor"));
    if (s.contains(QStringLiteral("SelectedItemColor")))
        m_selectedItemColor = WidgetKeys::colorValue(s, QStringLiteral("SelectedItemColor"));
    refresh();
}

void iOSToolBar::setTheme(const QVariantMap& theme)
{
    // The theme's key is "ToolBarStyle", not "BarStyle".
    m_barStyle = WidgetKeys::intValue(theme, QStringLiteral("ToolBarStyle"));
    // These fixed names replace any pictures the bar had.
    m_backgroundImageName = QStringLiteral("toolbar.png");
    m_backgroundRetinaImageName = QStringLiteral("toolbar@2x.png");
    if (theme.contains(QStringLiteral("ToolBarTintColor")))
        m_tintColor = WidgetKeys::colorValue(theme, QStringLiteral("ToolBarTintColor"));
    if (theme.contains(QStringLiteral("ToolBarTextTintColor")))
        m_textTintColor = WidgetKeys::colorValue(theme, QStringLiteral("ToolBarTextTintColor"));
    // The theme calls the selected colour "ToolBarSelectedColor".
    if (theme.contains(QStringLiteral("ToolBarSelectedColor")))
        m_selectedItemColor = WidgetKeys::colorValue(theme, QStringLiteral("ToolBarSelectedColor"));
    refresh();
}

iOSToolBarView* iOSToolBar::barView() const
{
    return qobject_cast<iOSToolBarView*>(view());
}

void iOSToolBar::refresh()
{
    iOSToolBarView* bar = barView();
    if (!bar)
        return;
    // Every subview is detached first, so items removed since the last refresh stop showing and
    // kept ones are not added twice.
    for (View* subview : bar->subviews())
        subview->removeFromSuperview();
    const QList<iOSView*>& toolBarItems = items();
    for (qsizetype i = 0; i < toolBarItems.size(); ++i) {
        // A child without a view is skipped but keeps its slot: i and the count still include it,
        // so the other items stay where they were.
        iOSViewView* itemView = toolBarItems.at(i)->view();
        if (!itemView)
            continue;
        // 40 by 40 at y 2 leaves 2 points above and below on the 44-point bar.
        itemView->setFrame(QRectF(itemX(i, toolBarItems.size()), 2, 40, 40));
        bar->addSubview(itemView);
    }
    // A null name gives an empty Image rather than a project lookup.
    bar->setBackgroundImage(m_backgroundRetinaImageName.isNull()
                                ? Image()
                                : CanvasProject::imageWithName(m_backgroundRetinaImageName));
    bar->setBarStyle(m_barStyle);
    // Only the tint reaches the view; the text tint and selected colour are not passed here.
    bar->setTintColor(m_tintColor);
    bar->setNeedsDisplay();
}

bool iOSToolBar::addToolBarItem(std::unique_ptr<iOSToolBarItem> item)
{
    // For a null item or a full bar the call returns false, and the item is destroyed with its
    // unique_ptr.
    if (!item || items().size() >= maximumItems)
        return false;
    // Linked before adding, so the item's refresh() reaches this bar.
    item->setToolBar(this);
    addItem(std::move(item));
    return true;
}

void iOSToolBar::removeItemAtIndex(qsizetype index)
{
    // Indexes outside the list change nothing.
    if (items().size() <= 2 || index < 0 || index >= items().size())
        return;
    // The removed child is destroyed when removed goes out of scope. Its view is detached first so
    // the bar stops showing it, and the remaining items keep their old frames until refresh().
    std::unique_ptr<iOSView> removed = removeItem(items().at(index));
    if (removed && removed->view())
        removed->view()->removeFromSuperview();
}

iOSToolBarItem* iOSToolBar::toolBarItemAtIndex(qsizetype index) const
{
    if (index < 0 || index >= items().size())
        return nullptr;
    // The static_cast assumes every child is a tool bar item, as addToolBarItem() adds them.
    return static_cast<iOSToolBarItem*>(items().at(index));
}
