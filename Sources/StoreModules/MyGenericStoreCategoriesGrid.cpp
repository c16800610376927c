/*
 * Builds a category or product grid on the "PageGenericGrid" page and starts its data manager as
 * soon as the page exists. make() owns the screen through a shared_ptr before initWithModule runs,
 * so refresh can later hand the grid the screen itself through shared_from_this(). Each refresh
 * binds the "GridView" control, points its image and cache paths at the shop pictures folder,
 * redraws it, and then titles the page.
 */
#include "StoreModules/MyGenericStoreCategoriesGrid.h"

#include "Lists/iOSGridGenericView.h"

namespace {

const QString kGridView = QStringLiteral("GridView");

}

std::shared_ptr<MyGenericStoreCategoriesGrid> MyGenericStoreCategoriesGrid::make(StoreModuleBase* module)
{
    std::shared_ptr<MyGenericStoreCategoriesGrid> screen(new MyGenericStoreCategoriesGrid);
    screen->initWithModule(module);
    return screen;
}

MyGenericStoreCategoriesGrid::MyGenericStoreCategoriesGrid(Rows rows)
    : StoreScreen(rows)
{
}

void MyGenericStoreCategoriesGrid::initWithModule(StoreModuleBase* module)
{
    initWithPage(module, QStringLiteral("PageGenericGrid"));
    startDataManager();
}

void MyGenericStoreCategoriesGrid::refresh()
{
    StoreScreen::refresh();
    // A page without a "GridView" control still refreshes and gets its title. Only the binding and
    // the redraw are skipped.
    if (auto* grid = control<iOSGridGenericView>(kGridView)) {
        grid->setDataSource(shared_from_this());
        const QString pictures = shopPicturesPath();
        grid->setImagePath(pictures);
        grid->setCachePath(pictures);
        grid->refresh();
    }
    showModuleTitle();
}

// This does nothing when the page has no "GridView", so a tile style set before the page exists is
// lost. StoreModuleBase::refresh sets the style again for that reason.
void MyGenericStoreCategoriesGrid::setGridClass(const QString& gridClass)
{
    if (auto* grid = control<iOSGridGenericView>(kGridView))
        grid->setGridClass(gridClass);
}
