/*
 * Builds a catalog record page from its module's detail page identifier and carries the page's
 * settings together with those of its tool bar. The page is made once, at initWithModule; later
 * identifier changes do not rebuild it. The tool bar is looked up by name each time it is needed,
 * so every step that uses it does nothing when the page has none.
 */
#include "StoreModules/MyGenericCatalogRecord.h"

#include "App/OneModule.h"
#include "Canvas/iOSToolBar.h"

namespace {
namespace catalogrecord {
const QString kToolBar = QStringLiteral("ToolBar");
} // namespace catalogrecord
}

std::unique_ptr<MyGenericCatalogRecord> MyGenericCatalogRecord::make(OneModule* module)
{
    std::unique_ptr<MyGenericCatalogRecord> screen(new MyGenericCatalogRecord);
    screen->initWithModule(module);
    return screen;
}

void MyGenericCatalogRecord::initWithModule(OneModule* module)
{
    m_module = module;
    // With no module the page is built from an empty identifier.
    setPageMain(createView(module ? module->detailPageIdentifier() : QString()));
    refresh();
}

void MyGenericCatalogRecord::refresh()
{
    MyGenericView::refresh();
}

iOSToolBar* MyGenericCatalogRecord::toolBar() const
{
    return control<iOSToolBar>(QStringLiteral("Toolbar"));
}

QVariantMap MyGenericCatalogRecord::settings() const
{
    QVariantMap dictionary = pageSettings();
    // The tool bar's settings are added through putWhenAny, so the page's own keys come first.
    if (const iOSToolBar* bar = toolBar())
        putWhenAny(dictionary, catalogrecord::kToolBar, bar->settings());
    return dictionary;
}

void MyGenericCatalogRecord::setSettings(const QVariantMap& settings)
{
    setPageSettings(settings);
    const QVariant bar = settings.value(catalogrecord::kToolBar);
    // The page already received the whole dictionary; a non-map "ToolBar" value, or a page with no
    // tool bar, is ignored.
    if (iOSToolBar* control = toolBar(); control && bar.typeId() == QMetaType::QVariantMap)
        control->setSettings(bar.toMap());
}

void MyGenericCatalogRecord::applyTheme(const QVariantMap& theme)
{
    MyGenericView::applyTheme(theme);
    if (iOSToolBar* bar = toolBar())
        bar->setTheme(theme);
}

QString MyGenericCatalogRecord::cachePath() const
{
    // m_module is a QPointer, so a deleted module yields an empty path instead of a dangling one.
    return m_module ? m_module->cachePath() : QString();
}
