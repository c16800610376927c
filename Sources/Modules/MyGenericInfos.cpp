#include "Modules/MyGenericInfos.h"

#include "Canvas/iOSScreenHeader.h"
#include "Canvas/iOSSimpleView.h"
#include "Modules/ModuleInfos.h"

void MyGenericInfos::initWithModule(ModuleInfos* module)
{
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
}

QVariantMap MyGenericInfos::settings() const
{
    const iOSSimpleView* page = pageRoot();
    if (!page)
        return {};
    QVariantMap settings = page->settings();
    if (const iOSView* header = control<iOSView>(QStringLiteral("ScreenHeader")))
        putWhenAny(settings, QStringLiteral("Header"), header->settings());
    if (const iOSView* text = control<iOSView>(QStringLiteral("InfosDescription")))
        putWhenAny(settings, QStringLiteral("InfosDescription"), text->settings());
    return settings;
}

void MyGenericInfos::setSettings(const QVariantMap& settings)
{
    if (iOSSimpleView* page = pageRoot())
        page->setSettings(settings);
    if (iOSView* header = control<iOSView>(QStringLiteral("ScreenHeader")))
        header->setSettings(settings.value(QStringLiteral("Header")).toMap());
    if (iOSView* text = control<iOSView>(QStringLiteral("InfosDescription")))
        text->setSettings(settings.value(QStringLiteral("InfosDescription")).toMap());
}

void MyGenericInfos::refresh()
{
    MyGenericView::refresh();
    if (iOSSimpleView* page = pageRoot())
        page->refresh();
    if (iOSView* header = control<iOSScreenHeader>(QStringLiteral("ScreenHeader")))
        header->refresh();
}
