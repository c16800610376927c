/*
 * Quick links page whose "ListNews" list reads the module's items. initWithModule only builds the
 * page. startDataManager connects the list, giving it the module's shared pointer to this screen
 * as its source, and redraws it. Row data passes straight through to the module. Settings are the
 * root view's own plus those of the "ScreenHeader" control under "Header".
 */
#include "Modules/MyGenericQuickLinks.h"

#include "Canvas/iOSSimpleView.h"
#include "Lists/iOSListBase.h"
#include "Modules/ModuleQuickLinks.h"

namespace {
namespace quicklinks {
const QString kHeader = QStringLiteral("Header");
const QString kHeaderItem = QStringLiteral("ScreenHeader");
const QString kList = QStringLiteral("ListNews");
} // namespace quicklinks
}

void MyGenericQuickLinks::initWithModule(ModuleQuickLinks* module)
{
    m_module = module;
    setModuleUUID(module->UUID());
    setPageMain(createView(module->mainPageIdentifier()));
}

void MyGenericQuickLinks::connectList(const QString& identifier)
{
    auto* list = control<iOSListBase>(identifier);
    // A page without this list is left unconnected and shows no rows.
    if (!list)
        return;
    // The module owns this screen through a shared pointer; the list keeps a weak one.
    list->setDataSource(m_module->genericQuickLinksShared());
    list->refresh();
}

QVariantMap MyGenericQuickLinks::settings() const
{
    const iOSSimpleView* root = pageRoot();
    // Without a root view there are no settings at all, not even the header's.
    if (!root)
        return {};
    QVariantMap dictionary = root->settings();
    if (const iOSView* header = control<iOSView>(quicklinks::kHeaderItem))
        putWhenAny(dictionary, quicklinks::kHeader, header->settings());
    return dictionary;
}

void MyGenericQuickLinks::setSettings(const QVariantMap& settings)
{
    if (iOSSimpleView* root = pageRoot())
        root->setSettings(settings);
    iOSView* header = control<iOSView>(quicklinks::kHeaderItem);
    // The root receives the whole dictionary, "Header" entry included. The header is set only when
    // that entry is a map; anything else leaves it unchanged.
    if (header && settings.value(quicklinks::kHeader).typeId() == QMetaType::QVariantMap)
        header->setSettings(settings.value(quicklinks::kHeader).toMap());
}

void MyGenericQuickLinks::startDataManager()
{
    connectList(quicklinks::kList);
}

void MyGenericQuickLinks::refresh()
{
    MyGenericView::refresh();
    if (iOSSimpleView* root = pageRoot())
        root->refresh();
    if (iOSView* header = control<iOSView>(quicklinks::kHeaderItem))
        header->refresh();
    if (iOSView* list = control<iOSView>(quicklinks::kList))
        list->refresh();
}

qint64 MyGenericQuickLinks::numberOfSourceItems()
{
    // With no module there are zero rows, and itemSourceAtIndex gives empty maps.
    return m_module ? m_module->numberOfSourceItems() : 0;
}

QVariantMap MyGenericQuickLinks::itemSourceAtIndex(qint32 index)
{
    return m_module ? m_module->itemSourceAtIndex(index) : QVariantMap();
}
