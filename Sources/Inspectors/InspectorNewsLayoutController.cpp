/*
 * Builds the news layout inspector's panel and keeps a news module's layout in step with it. The
 * constructor lays out two exclusive segments over a content view. That view holds the list page,
 * with the cell-style picker and header controls, and the article page, with four colour wells;
 * showContentView swaps which one is visible. The two-argument setModule fills every control from
 * the module and picks the segment from the workspace's selected page. The change handlers write
 * back into the module, then ask the workspace or the module to redraw, and leave the module
 * untouched when no news module is set.
 */
#include "Inspectors/InspectorNewsLayoutController.h"

#include "Design/AppDesignController.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Design/HeaderItemsControls.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleNewsRSS.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {
namespace inspectornewslayout {

// A function-local static, so it exists on first use. Being a QPointer, it reads null once the
// instance is destroyed, which is what lets sharedController make a new one.
QPointer<InspectorNewsLayoutController>& shared()
{
    static QPointer<InspectorNewsLayoutController> instance;
    return instance;
}

// The layout "InspectorNewsLayout": the page segments on top, then the
// controls of the chosen page in the content view below.
constexpr int kSegmentsHeight = 40;
// The body is 40 + 290 = 330 high. The content view starts at y 40 and gets the remaining 290.
constexpr int kContentHeight = 290;

// One colour row of the article page: the localized caption key and the object name given to its
// well.
struct WellRow {
    const char* caption;
    const char* name;
};
// Indexed by Well, so the order here must match the enum: row i is the well for Well(i).
constexpr WellRow kWellRows[InspectorNewsLayoutController::WellCount] = {
    {"NEWS_LAYOUT_HEADER_TITLE_COLOR", "HeaderTitleColorWell"},
    {"NEWS_LAYOUT_HEADER_BACKGROUND_COLOR", "HeaderBGColorWell"},
    {"NEWS_LAYOUT_CONTENT_TEXT_COLOR", "ContentTextColorWell"},
    {"NEWS_LAYOUT_CONTENT_BACKGROUND_COLOR", "ContentBGColorWell"},
};

// May return null; every caller checks the result before asking the workspace to redraw.
AppDesignController* workspace()
{
    return AppDesignController::shareController();
}

} // namespace inspectornewslayout
}

InspectorNewsLayoutController::InspectorNewsLayoutController()
{
    m_oView = InspectorLayout::body(inspectornewslayout::kSegmentsHeight + inspectornewslayout::kContentHeight);
    m_oView->setObjectName(QStringLiteral("InspectorNewsLayout"));

    m_oSegmentedPage = new QButtonGroup(this);
    m_oSegmentedPage->setExclusive(true);
    const char* segments[] = {"NEWS_LAYOUT_LIST_PAGE", "NEWS_LAYOUT_ARTICLE_PAGE"};
    // Segment i gets id i in the group, so checkedId 0 means the list page and 1 the article page.
    // The two 100-wide buttons sit at x 30 and 130.
    for (int i = 0; i < 2; ++i) {
        auto* segment = new QPushButton(Localized(QString::fromLatin1(segments[i])), m_oView);
        segment->setObjectName(QStringLiteral("PageSegment%1").arg(i));
        segment->setCheckable(true);
        segment->setGeometry(30 + i * 100, 8, 100, 26);
        m_oSegmentedPage->addButton(segment, i);
    }
    // idClicked fires on a user click but not on setChecked, so checking a segment in code never
    // runs changePage.
    QObject::connect(m_oSegmentedPage, &QButtonGroup::idClicked, this, [this](int) { changePage(); });

    // The content view is 260 wide and sits below the segments; WidthSizable lets it stretch with
    // the inspector.
    m_oContentView = new View(QRectF(0, inspectornewslayout::kSegmentsHeight, 260, inspectornewslayout::kContentHeight));
    m_oContentView->setAutoresizingMask(View::WidthSizable);
    m_oView->addSubview(m_oContentView);

    // The list page: the rows' cell style, then the header.
    m_oListView = InspectorLayout::body(inspectornewslayout::kContentHeight);
    m_oListView->setObjectName(QStringLiteral("NewsListView"));
    InspectorLayout::label(Localized(QStringLiteral("NEWS_LAYOUT_CELL_STYLE")), QRect(16, 4, 228, 20), m_oListView);
    m_oPageLayout = new CustomPageTemplateSelector(QRectF(0, 28, 260, 178));
    m_oPageLayout->setObjectName(QStringLiteral("CellStylePicker"));
    m_oPageLayout->setAutoresizingMask(View::WidthSizable);
    m_oListView->addSubview(m_oPageLayout);
    // The first callback is tied to the header checkbox (changeHeaderCheckBox) and the second to
    // the slider (changeSlider). The controls are owned here through the unique_ptr.
    m_header = std::make_unique<HeaderItemsControls>(
        m_oListView, 216, [this] { changeHeaderCheckBox(); }, [this] { changeSlider(); });

    // The article page: one row per colour.
    m_oDetailView = InspectorLayout::body(inspectornewslayout::kContentHeight);
    m_oDetailView->setObjectName(QStringLiteral("NewsDetailView"));
    for (int i = 0; i < WellCount; ++i) {
        // Rows are 40 apart, at y 12, 52, 92 and 132. Each caption sits 4 lower than its 28-high
        // well so the two line up.
        const int y = 12 + i * 40;
        InspectorLayout::label(Localized(QString::fromLatin1(inspectornewslayout::kWellRows[i].caption)), QRect(16, y + 4, 150, 20),
                               m_oDetailView);
        auto* well = new ColorButton(m_oDetailView);
        well->setObjectName(QString::fromLatin1(inspectornewslayout::kWellRows[i].name));
        well->setGeometry(172, y, 52, 28);
        // i is captured by value, so each well reports its own Well when clicked.
        QObject::connect(well, &QPushButton::clicked, this, [this, i] { clickColorButton(Well(i)); });
        m_wells[i] = well;
    }
    // Both pages live in the content view but start hidden; nothing shows until setModule picks
    // one.
    m_oContentView->addSubview(m_oListView);
    m_oContentView->addSubview(m_oDetailView);
    m_oListView->hide();
    m_oDetailView->hide();

    // Recorded when the layout is made: the instance made last is the shared one.
    inspectornewslayout::shared() = this;
    // The picker reports a chosen picture back through templateSelector.
    m_oPageLayout->setDelegate(this);
    m_currentContentView = nullptr;
    m_indexPage = 0;
    // Checking in code sends no click, so m_indexPage stays 0 and changePage does not run during
    // construction.
    m_oSegmentedPage->button(0)->setChecked(true);
}

InspectorNewsLayoutController::~InspectorNewsLayoutController()
{
    // Clears the picker's delegate so it no longer points at this controller once the controller
    // is gone.
    if (m_oPageLayout)
        m_oPageLayout->setDelegate(nullptr);
    // m_oView is a QPointer, so it reads null if the body was already deleted elsewhere, and
    // deleting null does nothing.
    delete m_oView;
}

InspectorNewsLayoutController* InspectorNewsLayoutController::sharedController()
{
    // When the last instance has died, the QPointer reads null and a fresh controller is made; it
    // has no parent and is not deleted here.
    if (!inspectornewslayout::shared())
        inspectornewslayout::shared() = new InspectorNewsLayoutController; // kept for the whole run
    return inspectornewslayout::shared();
}

QWidget* InspectorNewsLayoutController::view() const
{
    return m_oView;
}

QAbstractButton* InspectorNewsLayoutController::segmentButton(int index) const
{
    return m_oSegmentedPage->button(index);
}

QWidget* InspectorNewsLayoutController::listView() const
{
    return m_oListView;
}

QWidget* InspectorNewsLayoutController::detailView() const
{
    return m_oDetailView;
}

ModuleNewsRSS* InspectorNewsLayoutController::module() const
{
    // The dynamic_cast yields null both when no module is set and when the module is of another
    // kind.
    return dynamic_cast<ModuleNewsRSS*>(m_module.data());
}

void InspectorNewsLayoutController::setModule(OneModule* module)
{
    // Only stores the module; unlike the two-argument overload, no control is refreshed.
    m_module = module;
}

qint64 InspectorNewsLayoutController::indexOfPageIdentifier(const QString& identifier,
                                                            const PageTemplateList& templates)
{
    // Any negative result, such as a miss, is clamped to 0, so it selects the first picture; -1
    // becomes 0.
    return qMax<qint64>(0, lastIndexOfPageIdentifier(templates, identifier));
}

void InspectorNewsLayoutController::setModule(OneModule* module, const PageTemplateList& pageTemplates)
{
    m_module = module;
    m_pageTemplates = pageTemplates;
    m_oPageLayout->setPageTemplates(pageTemplates);
    // The segment follows the page the preview shows (a clicked row shows the article).
    if (const AppDesignController* designer = inspectornewslayout::workspace())
        m_indexPage = designer->selectedPage() == 1 ? 1 : 0;
    // With no workspace, m_indexPage keeps its previous value; any workspace page other than 1
    // means the list.
    m_oSegmentedPage->button(m_indexPage)->setChecked(true);
    if (m_indexPage == 0)
        setListView();
    else
        setDetailView();
    const ModuleNewsRSS* news = this->module();
    // Without a news module, the header shows as off with 0 items.
    m_header->show(news ? news->pageHeaderType() : 0, news ? news->numberOfHeaderItems() : 0);
    // With no module, an empty identifier is looked up.
    m_oPageLayout->setSelectedIndex(indexOfPageIdentifier(news ? news->cellClass() : QString(), pageTemplates));
    m_oPageLayout->refresh();
    // Each well gets the module's colour, or an invalid QColor when there is no news module.
    for (int i = 0; i < WellCount; ++i)
        m_wells[i]->setColor(colorOf(Well(i)));
}

void InspectorNewsLayoutController::showContentView(QWidget* view)
{
    // The page is sized to fill the content view before it is shown.
    view->setGeometry(0, 0, m_oContentView->width(), m_oContentView->height());
    // Hiding the previous page keeps only one page visible; showing the page that is already
    // current does not hide it.
    if (m_currentContentView && m_currentContentView != view)
        m_currentContentView->hide();
    view->show();
    m_currentContentView = view;
}

void InspectorNewsLayoutController::setListView()
{
    showContentView(m_oListView);
}

void InspectorNewsLayoutController::setDetailView()
{
    showContentView(m_oDetailView);
}

void InspectorNewsLayoutController::changePage()
{
    // checkedId is -1 when no segment is checked, and the clamp turns that into the list page.
    m_indexPage = qMax(0, m_oSegmentedPage->checkedId());
    if (m_indexPage == 0)
        setListView();
    else
        setDetailView();
    // The workspace is told the new page first, so that the rebuild it then runs shows that page.
    if (AppDesignController* designer = inspectornewslayout::workspace()) {
        designer->setSelectedPage(m_indexPage);
        designer->refreshDisplayNewPage();
    }
}

void InspectorNewsLayoutController::changeHeaderCheckBox()
{
    ModuleNewsRSS* news = module();
    if (!news)
        return;
    // Switches the module's first page between the plain list and the list under a header.
    news->setPageHeaderType(m_header->headerOn() ? 1 : 0);
    // The header type is 1 when the header is on and 0 when it is off.
    if (AppDesignController* designer = inspectornewslayout::workspace())
        designer->refreshDisplayNewFeature();
}

void InspectorNewsLayoutController::changeSlider()
{
    // Unlike the cell style, the header item count changes what the workspace shows first, so it
    // rebuilds rather than only redrawing the module.
    const qint32 count = m_header->takeCount();
    ModuleNewsRSS* news = module();
    if (!news)
        return;
    news->setNumberOfHeaderItems(count);
    if (AppDesignController* designer = inspectornewslayout::workspace())
        designer->refreshDisplayNewFeature();
}

void InspectorNewsLayoutController::templateSelector(CustomPageTemplateSelector* selector, qint64 index)
{
    // Only an index of the pictures this inspector gave its own picker names a cell style.
    if (selector != m_oPageLayout || index < 0 || index >= m_pageTemplates.size() || !m_pageTemplates.at(index))
        return;
    // Reached only for a valid, non-null entry; with 3 pictures, an index of 3 or -1 has already
    // returned above.
    const QString cellClass = m_pageTemplates.at(index)->pageIdentifier();
    // The picker's selection is updated even when no module is set, so the choice shows without
    // being stored.
    m_oPageLayout->setSelectedIndex(index);
    m_oPageLayout->refresh();
    ModuleNewsRSS* news = module();
    if (!news)
        return;
    news->setCellClass(cellClass);
    // The module redraws with the new cell class before the workspace rebuilds the page.
    news->refresh();
    if (AppDesignController* designer = inspectornewslayout::workspace())
        designer->refreshDisplayNewPage();
}

QColor InspectorNewsLayoutController::colorOf(Well well) const
{
    const ModuleNewsRSS* news = module();
    if (!news)
        return {};
    // WellCount names no colour, so it falls through to an invalid QColor, the same result as
    // having no module.
    switch (well) {
    case HeaderTitle:
        return news->headerTitleColor();
    case HeaderBackground:
        return news->headerBackgroundColor();
    case ContentText:
        return news->contentTextColor();
    case ContentBackground:
        return news->contentBackgroundColor();
    case WellCount:
        break;
    }
    return {};
}

void InspectorNewsLayoutController::clickColorButton(Well well)
{
    // The popover's callback captures the well, so the chosen colour returns through changeColor
    // to that same well.
    ColorPopover::shared()->showRelativeToWidget(m_wells[well], colorOf(well), this,
                                                 [this, well](const QColor& color) { changeColor(well, color); });
}

void InspectorNewsLayoutController::changeColor(Well well, const QColor& color)
{
    // The well shows the new colour even when there is no module to store it in.
    m_wells[well]->setColor(color);
    ModuleNewsRSS* news = module();
    if (!news)
        return;
    switch (well) {
    case HeaderTitle:
        news->setHeaderTitleColor(color);
        break;
    case HeaderBackground:
        news->setHeaderBackgroundColor(color);
        break;
    case ContentText:
        news->setContentTextColor(color);
        break;
    case ContentBackground:
        news->setContentBackgroundColor(color);
        break;
    // WellCount stores nothing and skips the refresh.
    case WellCount:
        return;
    }
    // The article page redraws in the new colour; the column stays as it is.
    news->refresh();
}
