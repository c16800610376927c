/*
 * Shows one place's title and description in the page's web content. refresh passes the article's
 * title and description to "WebContent" after the base refresh. Settings map two nested controls
 * to their own keys, and the theme goes to the page and then to the tool bar.
 */
#include "Modules/MyGenericPOIListDetail.h"

#include "App/OneModule.h"
#include "Canvas/iOSToolBar.h"
#include "Feeds/DataManagerKeys.h"
#include "Widgets/iOSWebContent.h"

namespace {
namespace poilistdetail {

const MyGenericView::NestedControls& nestedControls()
{
    // In each pair, the first is the settings key and the second the control it configures, so the
    // bar's settings key "ToolBar" differs from its control name "Toolbar".
    static const MyGenericView::NestedControls nested{{QStringLiteral("WebContent"), QStringLiteral("WebContent")},
                                                      {QStringLiteral("ToolBar"), QStringLiteral("Toolbar")}};
    return nested;
}

} // namespace poilistdetail
}

void MyGenericPOIListDetail::initWithModule(OneModule* module)
{
    setModuleUUID(module->UUID());
    setPageMain(createView(QStringLiteral("PagePOIListDetail")));
}

QVariantMap MyGenericPOIListDetail::settings() const
{
    return pageSettings(poilistdetail::nestedControls());
}

void MyGenericPOIListDetail::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings, poilistdetail::nestedControls());
}

void MyGenericPOIListDetail::refresh()
{
    MyGenericView::refresh();
    auto* web = control<iOSWebContent>(QStringLiteral("WebContent"));
    if (!web)
        return;
    // Missing keys give empty strings, so an unset article clears both the title and the content.
    web->setTitle(m_article.value(DataManagerItemTitle).toString());
    web->setContent(m_article.value(DataManagerItemDescription).toString());
    web->refresh();
}

void MyGenericPOIListDetail::applyTheme(const QVariantMap& theme)
{
    MyGenericView::applyTheme(theme);
    if (auto* bar = control<iOSToolBar>(QStringLiteral("Toolbar")))
        bar->setTheme(theme);
}
