/*
 * Sets the list page up from its template and pictures folder, then at each refresh repoints the
 * folder, shows the title when asked, and reloads the list from one reading.
 */
#include "StoreModules/CatalogListScreen.h"

#include "Lists/iOSListGeneric.h"

void CatalogListScreen::initWithModule(OneModule* module)
{
    setModule(module);
    initWithPage(module, pageIdentifier());
    if (iOSListBase* rows = list())
        rows->setCachePath(CatalogRows::picturesFolder(module));
    startDataManager();
}

void CatalogListScreen::refresh()
{
    MyGenericView::refresh();
    iOSListGeneric* rows = genericList();
    if (rows)
        rows->setCachePath(CatalogRows::picturesFolder(m_module));
    if (m_module && m_showsTitle)
        showHeaderTitle(m_module->title());
    m_rows.refreshControl(m_module, rows);
}
