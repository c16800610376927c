#include "Canvas/Canvas.h"

#include "Canvas/CanvasClasses.h"
#include "Canvas/CanvasView.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSCustomView.h"
#include "Canvas/iOSFlipView.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItem.h"

#include <utility>

namespace {

using TypeRow = std::pair<const char*, const char*>;

// Page "Type" to the class of its root.
constexpr TypeRow rootTable[] = {
    {"SimpleView", "iOSSimpleView"},
    {"ContentView", "iOSContentView"},
    {"TabBarView", "iOSTabBar"},
    {"SideBarView", "iOSSideBar"},
    {"SideBarAnimatedView", "iOSSideBarAnimated"},
    {"MenuFrostedView", "iOSMenuFrosted"},
    {"ButtonsMenuView", "iOSSimpleView"},
    {"MenuListView", "iOSSimpleView"},
    {"MenuMetroView", "iOSSimpleView"},
    {"SplashScreen", "iOSSplashScreen"},
};

// Menu roots and the generated item each adds: only "MenuFrosted" makes a control.
constexpr TypeRow menuRootItems[] = {
    {"SideBarView", "SideBarMenu"},
    {"SideBarAnimatedView", "SideBarAnimatedMenu"},
    {"MenuFrostedView", "MenuFrosted"},
};

// Item "Type" to the class of its control, in the order the types are tried.
// A type not here makes the class "iOS" + type when one is registered.
constexpr TypeRow factoryTable[] = {
    {"CustomView", "iOSCustomView"},
    {"FlipView", "iOSFlipView"},
    {"FormView", "iOSFormView"},
    {"LayoutTable", "iOSLayoutTable"},
    {"ImageView", "iOSImageView"},
    {"MapView", "iOSMapView"},
    {"OpenGLView", "iOSOpenGLView"},
    {"PhotosViewer", "iOSPhotosViewer"},
    {"WebView", "iOSWebView"},
    {"RichText", "iOSRichText"},
    {"ListPlain", "iOSTableView"},
    {"TextView", "iOSTextView"},
    {"Activity", "iOSActivity"},
    {"Button", "iOSButton"},
    {"ButtonImage", "iOSButtonImage"},
    {"ButtonCustom", "iOSButtonCustom"},
    {"ButtonFlat", "iOSButtonFlat"},
    {"ButtonFullWidth", "iOSButtonFullWidth"},
    {"ButtonContact", "iOSButtonContact"},
    {"ButtonLarge", "iOSButtonLarge"},
    {"ButtonStandard", "iOSButtonStandard"},
    {"Label", "iOSLabel"},
    {"Progress", "iOSProgress"},
    {"SearchBar", "iOSSearchBar"},
    {"ScrollView", "iOSScrollView"},
    {"ScrollableSegment", "iOSScrollableSegment"},
    {"SegmentedControl", "iOSSegmentedControl"},
    {"Slider", "iOSSlider"},
    {"Switch", "iOSSwitch"},
    {"TextField", "iOSTextField"},
    {"Toolbar", "iOSToolBar"},
    {"Footer", "iOSFooter"},
    {"ListGeneric", "iOSListGeneric"},
    {"GridView", "iOSGridView"},
    {"GenericGridView", "iOSGridGenericView"},
    {"ListFeedGeneric", "iOSListFeedGeneric"},
    {"MenuButtons", "iOSMenuButtons"},
    {"MenuList", "iOSMenuList"},
    {"FacebookFeed", "iOSFacebookFeed"},
    {"UserBadge", "iOSUserBadge"},
    {"ScreenHeader", "iOSScreenHeader"},
    {"TweetView", "iOSTweetView"},
    {"WebContent", "iOSWebContent"},
    // The screen's navigation bar comes from its header settings, never from an item.
    {"NavigationBar", nullptr},
};

const char* lookup(const auto& table, const QString& type, bool* found = nullptr)
{
    for (const TypeRow& row : table) {
        if (type == QLatin1String(row.first)) {
            if (found)
                *found = true;
            return row.second;
        }
    }
    if (found)
        *found = false;
    return nullptr;
}

const QString kType = QStringLiteral("Type");
const QString kItems = QStringLiteral("Items");

const QList<iOSView*>& noItems()
{
    static const QList<iOSView*> empty;
    return empty;
}

} // namespace

Canvas::Canvas(const QRectF& frame)
    : m_view(new CanvasView(QRectF(frame.topLeft(), QSizeF(designWidth, designHeight))))
{
    m_view->setAutoresizingMask(View::MinXMargin | View::MaxYMargin);
}

Canvas::~Canvas()
{
    // The view first: the controls' views go with it, and the models then find them gone.
    delete m_view.data();
    m_root.reset();
}

void Canvas::createRootItem(const QVariantMap& page)
{
    const QString type = page.value(kType).toString();
    const char* className = lookup(rootTable, type);
    if (!className || !m_view)
        return;
    std::unique_ptr<iOSView> root = canvasClasses().create(QLatin1String(className), page);
    if (!root || !root->view())
        return;
    m_root = std::move(root);
    m_view->addSubview(m_root->view());

    if (const char* menuItem = lookup(menuRootItems, type)) {
        QVariantMap item{
            {QStringLiteral("FrameOriginX"), WidgetKeys::integer(0)},
            {QStringLiteral("FrameOriginY"), WidgetKeys::integer(0)},
            {QStringLiteral("FrameSizeWidth"), WidgetKeys::integer(260)},
            {QStringLiteral("FrameSizeHeight"), WidgetKeys::integer(480)},
            {QStringLiteral("HasHeader"), true},
            {QStringLiteral("HeaderTitle"), QStringLiteral("Menu")},
            {QStringLiteral("Identifier"), QLatin1String(menuItem)},
            {kType, QLatin1String(menuItem)},
        };
        // The generated frosted menu gets neither modules nor settings: drawn,
        // it would cover the page's own drawer with an empty panel.
        if (iOSView* made = addNewItem(item); made && made->view())
            made->view()->setHiddenFlag(true);
    }
}

iOSView* Canvas::addNewItem(QVariantMap& item)
{
    if (!m_root || !m_root->view())
        return nullptr;
    return addItem(item, m_root->view());
}

iOSView* Canvas::addNewItem(const QVariantMap& item)
{
    QVariantMap copy = item;
    return addNewItem(copy);
}

std::unique_ptr<iOSView> Canvas::viewWithItem(QVariantMap& item)
{
    const QString type = item.value(kType).toString();
    bool listed = false;
    const char* className = lookup(factoryTable, type, &listed);
    if (listed && !className)
        return nullptr;
    if (type == QLatin1String("ListPlain"))
        item.insert(QStringLiteral("FrameSizeWidth"), WidgetKeys::integer(m_canvasWidth));
    // Unlisted types are tried as class names: "ProgressBar" makes an
    // iOSProgressBar; a name nobody registered makes nothing.
    const QString name = className ? QString::fromLatin1(className) : QStringLiteral("iOS") + type;
    std::unique_ptr<iOSView> control = canvasClasses().create(name, item);
    if (control)
        control->madeFromPageItem();
    return control;
}

iOSView* Canvas::addItem(QVariantMap& item, View* inView)
{
    if (!m_root)
        return nullptr;
    return addItem(item, m_root.get(), inView);
}

iOSView* Canvas::addItem(QVariantMap& item, iOSView* parent, View* inView)
{
    if (!parent)
        return nullptr;
    std::unique_ptr<iOSView> made = viewWithItem(item);
    if (!made)
        return nullptr;
    iOSView* control = made.get();
    parent->addItem(std::move(made));
    if (inView && control->view())
        inView->addSubview(control->view());
    addChildren(item, control);
    return control;
}

void Canvas::addChildren(QVariantMap& item, iOSView* control)
{
    auto it = item.find(kItems);
    if (it == item.end() || it->typeId() != QMetaType::QVariantList)
        return;
    QVariantList children = it->toList();
    for (QVariant& entry : children) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap child = entry.toMap();
        addSubItem(child, control);
        entry = child;
    }
    // Children changed in place ("ListPlain") stay changed in the caller's item.
    item.insert(kItems, children);
}

void Canvas::addSubItem(QVariantMap& child, iOSView* parent)
{
    if (!parent)
        return;
    const QString parentType = parent->type();
    const QString childType = child.value(kType).toString();

    // 1. Rows of a plain table.
    if (parentType == QLatin1String("ListPlain")) {
        if (childType == QLatin1String("ListCellStd"))
            parent->addStandardRow(child);
        parent->refresh();
        return;
    }
    // 2. Items of a tool bar; one past the fifth is made and dropped.
    if (childType == QLatin1String("ToolbarItem") && parentType == QLatin1String("Toolbar")) {
        if (auto* toolBar = dynamic_cast<iOSToolBar*>(parent)) {
            auto toolBarItem = std::make_unique<iOSToolBarItem>();
            toolBarItem->initWithDictionary(child);
            toolBar->addToolBarItem(std::move(toolBarItem));
            parent->refresh();
        }
        return;
    }
    // 3. A footer takes standard buttons and labels only, and is not refreshed.
    if (parentType == QLatin1String("Footer")) {
        std::unique_ptr<iOSView> control;
        if (childType == QLatin1String("ButtonStandard"))
            control = canvasClasses().create(QStringLiteral("iOSButtonStandard"), child);
        else if (childType == QLatin1String("Label"))
            control = canvasClasses().create(QStringLiteral("iOSLabel"), child);
        if (!control)
            return;
        if (parent->view() && control->view())
            parent->view()->addSubview(control->view());
        parent->addItem(std::move(control));
        return;
    }
    // 4. Plain containers.
    if (parentType == QLatin1String("CustomView") || parentType == QLatin1String("ScrollView")) {
        addItem(child, parent, parent->view());
        parent->refresh();
        return;
    }
    // 5. Each page of a flip view is wrapped in a custom view of the child's frame.
    if (parentType == QLatin1String("FlipView")) {
        auto* flipView = dynamic_cast<iOSFlipView*>(parent);
        if (!flipView)
            return;
        QVariantMap pageItem;
        for (const char* key : {"FrameOriginX", "FrameOriginY", "FrameSizeWidth", "FrameSizeHeight", "AutoresizingMask"}) {
            // A missing key is left out of the wrapper (read as 0).
            const auto value = child.constFind(QLatin1String(key));
            if (value != child.cend())
                pageItem.insert(QLatin1String(key), *value);
        }
        auto page = std::make_unique<iOSCustomView>();
        page->initWithDictionary(pageItem);
        page->setAutoresizingMask(parent->autoresizingMask());
        addItem(child, page.get(), page->view());
        flipView->addSubFlipView(std::move(page));
        parent->refresh();
        return;
    }
    // 6. A layout table stacks its children from currentY down.
    if (parentType == QLatin1String("LayoutTable")) {
        QVariantMap placed = child;
        placed.insert(QStringLiteral("FrameOriginY"), WidgetKeys::integer(parent->currentY()));
        addItem(placed, parent, parent->view());
        parent->refresh();
        parent->setCurrentY(parent->currentY() + WidgetKeys::intValue(placed, QStringLiteral("FrameSizeHeight")));
        return;
    }
    // 7. An empty tab for whatever the tab dictionary says; only a tab bar takes one.
    if (childType == QLatin1String("TabBarItem")) {
        if (parent->addEmptyTab())
            parent->refresh();
        return;
    }
    // 8. Anything else is dropped.
}

void Canvas::addTabBarItem(std::unique_ptr<iOSView> item)
{
    if (m_root)
        m_root->addTab(std::move(item));
}

CanvasView* Canvas::view() const
{
    return m_view.data();
}

iOSViewView* Canvas::rootView() const
{
    return m_root ? m_root->view() : nullptr;
}

const QList<iOSView*>& Canvas::canvasItems() const
{
    return m_root ? m_root->items() : noItems();
}

iOSView* Canvas::itemAtIndex(qsizetype index) const
{
    const QList<iOSView*>& items = canvasItems();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

void Canvas::refresh()
{
    if (m_view)
        m_view->setNeedsDisplay();
}

void Canvas::deleteItem(iOSView* item, iOSView* parent)
{
    if (!item || !parent)
        return;
    if (item->view())
        item->view()->removeFromSuperview();
    parent->removeItem(item); // destroyed here
    parent->refresh();
}

QVariantMap Canvas::savedCanvas() const
{
    if (!m_root)
        return {};
    QVariantMap saved = m_root->dictionary();
    QVariantList items;
    items.reserve(m_root->items().size());
    for (const iOSView* item : m_root->items())
        items.append(item->dictionary());
    saved.insert(kItems, items);
    if (!m_name.isNull())
        saved.insert(QStringLiteral("Name"), m_name);
    saved.insert(QStringLiteral("Orientation"), WidgetKeys::integer(m_orientation));
    return saved;
}
