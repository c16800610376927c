/*
 * Builds the information page from the module's main page identifier and maps its settings through
 * one fixed table: the "ScreenHeader" control's settings under "Header" and "InfosDescription"
 * under its own name. Refresh redraws the base view, then the page root and the header, skipping
 * either when absent.
 */
#include "Modules/MyGenericInfos.h"

#include "Canvas/iOSScreenHeader.h"
#include "Canvas/iOSSimpleView.h"
#include "Modules/ModuleInfos.h"

void MyGenericInfos::initWithModule(ModuleInfos* module)
{
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
}

namespace {
namespace infos {

const MyGenericView::NestedControls& nestedControls()
{
    // Built once and shared, so settings() and setSettings() always read and write under the same
    // keys.
    static const MyGenericView::NestedControls nested{{QStringLiteral("Header"), QStringLiteral("ScreenHeader")},
                                                      {QStringLiteral("InfosDescription"), QStringLiteral("InfosDescription")}};
    return nested;
}

} // namespace infos
}

QVariantMap MyGenericInfos::settings() const
{
    return pageSettings(infos::nestedControls());
}

void MyGenericInfos::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings, infos::nestedControls());
}

void MyGenericInfos::refresh()
{
    MyGenericView::refresh();
    if (iOSSimpleView* page = pageRoot())
        page->refresh();
    if (iOSView* header = control<iOSScreenHeader>(QStringLiteral("ScreenHeader")))
        header->refresh();
}
