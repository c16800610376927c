#include "Design/PageTemplates.h"

#include "Design/PageTemplateCell.h"
#include "Extensions/ColorExtensions.h"

#include <initializer_list>
#include <vector>

namespace {

enum Kind { B, P, C, AL, AR };

// One element, or a run of them: count elements, each step (dx, dy) after the one before.
struct Element {
    Kind kind;
    int x, y, w, h;
    int grey;
    int count = 1;
    int dx = 0;
    int dy = 0;
};
using Elements = std::vector<Element>;

struct Cell {
    int height;
    int copies;
    Elements elements;
    int grey = 0; // the cell's own fill; 0 for none
};

struct Layout {
    int pageGrey;
    std::vector<Cell> cells;
};

Elements operator+(Elements first, const Elements& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Greys: level L is 16 x L in every 8-bit channel; the page layouts use a light page (15),
// the cell styles a darker one (10) that shows as the separator between rows.
const Elements kNewsRow = {{B, 0, 0, 100, 24, 16}, {B, 3, 3, 30, 17, 14}, {B, 40, 5, 55, 2, 8},
                           {B, 40, 10, 55, 2, 8},  {B, 40, 18, 20, 2, 12}};
const Elements kCaptionedRow = {{B, 0, 0, 100, 44, 15}, {B, 0, 45, 100, 15, 11}, {B, 5, 48, 80, 3, 8},
                                {B, 5, 54, 60, 3, 8}};
const Elements kProductPage = {{B, 4, 4, 92, 60, 13},  {P, 26, 10, 48, 48, 10}, {B, 14, 74, 72, 2, 12},
                               {B, 14, 78, 72, 2, 12}, {B, 4, 90, 92, 2, 13, 6, 0, 6}};

const Layout kLayoutGrid{15, {{50, 6, {{B, 4, 4, 42, 42, 13}, {P, 8, 8, 32, 32, 10}, {B, 54, 4, 42, 42, 13},
                                        {P, 58, 8, 32, 32, 10}}}}};
const Layout kLayoutList{15, {{40, 4, {{B, 4, 4, 92, 32, 13}, {P, 36, 4, 32, 32, 10}}}}};
const Layout kLayoutListWithHeader{
    15, {{150, 1, {{B, 4, 4, 92, 60, 13}, {P, 26, 10, 48, 48, 10}, {B, 4, 68, 92, 16, 13, 4, 0, 20}}}}};
const Layout kLayoutSlide{15, {{150, 1, {{B, 4, 4, 92, 146, 13}, {AL, 4, 60, 15, 30, 11}, {AR, 80, 60, 15, 30, 11},
                                         {B, 28, 140, 4, 4, 10, 6, 8, 0}}}}};
const Layout kSlideProduct{15, {{150, 1, kProductPage}}};
const Layout kStoreListWithHeader{15, {{150, 1, kProductPage + Elements{{B, 4, 140, 4, 4, 12, 12, 8, 0}}}}};
const Layout kSlideProductFullscreen{
    15, {{150, 1, {{B, 4, 4, 92, 146, 13}, {P, 18, 40, 64, 64, 10}, {B, 14, 30, 72, 2, 10}, {B, 14, 34, 72, 2, 10},
                   {B, 34, 42, 32, 2, 10}, {B, 24, 130, 52, 2, 10}}}}};
const Layout kSlideProductHalfPage{
    15, {{150, 1, {{B, 4, 4, 92, 110, 13}, {P, 18, 25, 64, 64, 10}, {B, 30, 110, 44, 10, 8},
                   {B, 14, 130, 72, 2, 10}, {B, 34, 138, 32, 2, 10}}}}};
const Layout kGridCatalogCategory1{
    10, {{50, 6, {{B, 0, 0, 100, 49, 10}, {B, 1, 0, 48, 49, 14}, {B, 1, 35, 48, 15, 9}, {B, 10, 41, 30, 2, 14},
                  {B, 51, 0, 48, 49, 14}, {B, 51, 35, 48, 15, 9}, {B, 60, 41, 30, 2, 14}}}}};
const Layout kGridCatalogCategory2{
    10, {{50, 6, {{B, 0, 0, 100, 50, 10}, {B, 1, 0, 48, 48, 14}, {B, 6, 15, 38, 15, 9}, {B, 15, 21, 20, 2, 14},
                  {B, 51, 0, 48, 48, 14}, {B, 56, 15, 38, 15, 9}, {B, 65, 21, 20, 2, 14}}}}};
const Layout kGridCatalogCategory3{
    10, {{50, 6, {{B, 0, 0, 100, 50, 10}, {B, 1, 0, 48, 48, 14}, {B, 1, 0, 48, 15, 9}, {B, 10, 6, 30, 2, 14},
                  {B, 51, 0, 48, 48, 14}, {B, 51, 0, 48, 15, 9}, {B, 60, 6, 30, 2, 14}}}}};
const Layout kListCatalogCategory1{10, {{60, 3, kCaptionedRow}}};
const Layout kListCatalogCategory2{
    10, {{26, 6, {{B, 0, 0, 100, 24, 16}, {B, 3, 3, 30, 17, 14}, {B, 40, 8, 55, 2, 8}, {B, 40, 14, 45, 2, 8}}}}};
const Layout kListCatalogCategory3{10, {{26, 6, {{B, 0, 0, 100, 24, 16}, {B, 10, 9, 70, 3, 8}}}}};
const Layout kNewsType1{10, {{26, 6, kNewsRow}}};
const Layout kNewsType2{
    10, {{40, 6, {{B, 0, 0, 100, 38, 16}, {B, 10, 6, 80, 2, 8}, {B, 10, 10, 80, 2, 8}, {B, 10, 16, 80, 2, 12, 5, 0, 4}}}}};
const Layout kNewsType4{10, {{26, 6, {{B, 0, 0, 100, 24, 16}, {B, 4, 5, 55, 2, 8}, {B, 4, 10, 55, 2, 8},
                                      {B, 4, 18, 20, 2, 12}, {B, 65, 4, 30, 17, 14}}}}};
// The right tile's upper caption line lies one point lower than the left one's.
const Layout kGridPhotosSets{
    10, {{50, 6, {{B, 0, 0, 100, 50, 10}, {B, 1, 0, 48, 50, 14}, {B, 51, 0, 48, 50, 14}, {B, 1, 35, 48, 15, 9},
                  {B, 51, 35, 48, 15, 9}, {B, 10, 38, 30, 2, 14}, {B, 10, 44, 30, 2, 14}, {B, 60, 39, 30, 2, 14},
                  {B, 60, 44, 30, 2, 14}}}}};
const Layout kVideosType1{10, {{26, 6, {{B, 0, 0, 100, 24, 16}, {B, 3, 3, 30, 18, 14}, {B, 40, 4, 55, 2, 8},
                                        {B, 40, 9, 55, 2, 8}, {B, 40, 14, 20, 2, 12}, {B, 40, 19, 20, 2, 12}}}}};
const Layout kVideosType2{10, {{60, 3, {{B, 0, 0, 100, 44, 15}, {B, 0, 45, 100, 15, 6}, {B, 5, 48, 80, 2, 12},
                                        {B, 5, 54, 60, 2, 12}}}}};
const Layout kVideosType3{10, {{60, 3, {{B, 5, 5, 90, 40, 12}, {B, 5, 48, 80, 2, 8}, {B, 5, 54, 60, 2, 8}}, 16}}};
// A profile header above the news rows; its third tab reaches x = 101 and is cut at the cell's edge.
const Layout kTwitterType2{
    10, {{55, 1, {{B, 0, 0, 100, 55, 14}, {C, 40, 5, 25, 25, 16}, {B, 20, 35, 60, 2, 6}, {B, 35, 40, 30, 2, 8},
                  {B, 0, 46, 33, 7, 15}, {B, 6, 49, 20, 1, 8}, {B, 34, 46, 33, 7, 15}, {B, 40, 49, 20, 1, 8},
                  {B, 68, 46, 33, 7, 15}, {B, 74, 49, 20, 1, 8}}},
         {26, 5, kNewsRow}}};

std::shared_ptr<PageTemplateView> build(const Layout& layout)
{
    auto thumbnail = std::make_shared<PageTemplateView>(QRectF(0, 0, 104, 154));
    thumbnail->setColor(ColorExtensions::grayColorWithLevel(layout.pageGrey));
    for (const Cell& row : layout.cells) {
        PageTemplateCell cell(QRectF(0, 0, 100, row.height));
        if (row.grey)
            cell.setColor(ColorExtensions::grayColorWithLevel(row.grey));
        for (const Element& e : row.elements) {
            const QColor grey = ColorExtensions::grayColorWithLevel(e.grey);
            for (int k = 0; k < e.count; ++k) {
                const QRectF rect(e.x + k * e.dx, e.y + k * e.dy, e.w, e.h);
                switch (e.kind) {
                case B: cell.block(rect, grey); break;
                case P: cell.imageInBlock(rect, grey); break;
                case C: cell.circle(rect, grey); break;
                case AL: cell.arrowLeft(rect, grey); break;
                case AR: cell.arrowRight(rect, grey); break;
                }
            }
        }
        for (int copy = 0; copy < row.copies; ++copy)
            thumbnail->addTemplateCell(&cell);
    }
    return thumbnail;
}

std::shared_ptr<PageTemplateView> build(const Layout& layout, const QString& identifier)
{
    auto thumbnail = build(layout);
    thumbnail->setPageIdentifier(identifier);
    return thumbnail;
}

std::shared_ptr<PageTemplateView> build(const Layout& layout, qint64 tag)
{
    auto thumbnail = build(layout);
    thumbnail->setPageTag(tag);
    return thumbnail;
}

} // namespace

// clang-format off
std::shared_ptr<PageTemplateView> PageTemplates::pageLayoutGrid(const QString& id) { return build(kLayoutGrid, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageLayoutList(const QString& id) { return build(kLayoutList, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageLayoutListWithHeader(const QString& id) { return build(kLayoutListWithHeader, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageLayoutSlide(const QString& id) { return build(kLayoutSlide, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageSlideProduct(const QString& id) { return build(kSlideProduct, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageStoreListWithHeader(const QString& id) { return build(kStoreListWithHeader, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageSlideProductFullscreen(const QString& id) { return build(kSlideProductFullscreen, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageSlideProductHalfPage(const QString& id) { return build(kSlideProductHalfPage, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageGridCatalogCategory_1(const QString& id) { return build(kGridCatalogCategory1, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageGridCatalogCategory_2(const QString& id) { return build(kGridCatalogCategory2, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageGridCatalogCategory_3(const QString& id) { return build(kGridCatalogCategory3, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageListCatalogCategory_1(const QString& id) { return build(kListCatalogCategory1, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageListCatalogCategory_2(const QString& id) { return build(kListCatalogCategory2, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageListCatalogCategory_3(const QString& id) { return build(kListCatalogCategory3, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageNews_Type_1(const QString& id) { return build(kNewsType1, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageNews_Type_2(const QString& id) { return build(kNewsType2, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageNews_Type_3(const QString& id) { return build(kListCatalogCategory1, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageNews_Type_4(const QString& id) { return build(kNewsType4, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageGridPhotosSets(const QString& id) { return build(kGridPhotosSets, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageListPhotosSets(const QString& id) { return build(kNewsType1, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageVideos_Type_1(const QString& id) { return build(kVideosType1, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageVideos_Type_2(const QString& id) { return build(kVideosType2, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageVideos_Type_3(const QString& id) { return build(kVideosType3, id); }
std::shared_ptr<PageTemplateView> PageTemplates::pageTwitter_Type_1(qint64 tag) { return build(kNewsType1, tag); }
std::shared_ptr<PageTemplateView> PageTemplates::pageTwitter_Type_2(qint64 tag) { return build(kTwitterType2, tag); }
// clang-format on
