/*
 * Makes the catalog grid page from the "PageGenericGrid" template and, at each refresh, joins its
 * "GridView" to this screen as data source, gives it the table's pictures folder and reloads it
 * from one reading of the rows.
 */
#include "StoreModules/CatalogGridScreen.h"

#include "App/OneModule.h"
#include "Lists/iOSGridGenericView.h"

void CatalogGridScreen::initWithModule(OneModule* module)
{
    m_module = module;
    setPageMain(createView(QStringLiteral("PageGenericGrid")));
}

iOSGridGenericView* CatalogGridScreen::grid() const
{
    return control<iOSGridGenericView>(QStringLiteral("GridView"));
}

QString CatalogGridScreen::cachePath() const
{
    return m_module ? m_module->cachePath() : QString();
}

void CatalogGridScreen::setGridClass(const QString& gridClass)
{
    if (iOSGridGenericView* tiles = grid())
        tiles->setGridClass(gridClass);
}

void CatalogGridScreen::refresh()
{
    MyGenericView::refresh();
    if (iOSGridGenericView* tiles = grid()) {
        // The screen must already be owned by a shared_ptr; otherwise shared_from_this throws
        // std::bad_weak_ptr.
        tiles->setDataSource(shared_from_this());
        tiles->setCachePath(CatalogRows::picturesFolder(m_module));
        m_rows.refreshControl(m_module, tiles);
    }
    if (m_module)
        showHeaderTitle(m_module->title());
}
