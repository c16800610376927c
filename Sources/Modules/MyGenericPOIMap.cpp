/*
 * Places map page built on the places list. It keeps the list's settings and row style but sets no
 * list source and looks up no table, so refresh only redraws the page itself.
 */
#include "Modules/MyGenericPOIMap.h"

#include "App/OneModule.h"

std::shared_ptr<MyGenericPOIMap> MyGenericPOIMap::make(OneModule* module)
{
    std::shared_ptr<MyGenericPOIMap> screen(new MyGenericPOIMap);
    screen->initWithModule(module);
    return screen;
}

void MyGenericPOIMap::initWithModule(OneModule* module)
{
    m_module = module;
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
    refresh();
}

void MyGenericPOIMap::refresh()
{
    MyGenericView::refresh();
}
