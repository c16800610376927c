/*
 * Turns a page template into a filled screen. The template file is found through the shared
 * resource locator, parsed as a property list and kept in a per-folder cache. The screen and its
 * root item take the page's identifier and the screen's UUID. A root that is an iOSSimpleView
 * takes the header and background settings, and each map under "Items" becomes a canvas item.
 */
#include "Canvas/FeaturedScreen.h"

#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSimpleView.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QFile>
#include <QHash>

namespace FeaturedScreen {

void createScreen(const QString& fileName, BasicView* screen)
{
    if (!screen)
        return;
    // Page files are part of the application and do not change while it
    // runs: each is read once, however many screens it fills. Resources
    // pointed at another folder (tests do) are read afresh.
    static QString readFolder;
    static QHash<QString, QVariantMap> readPages;
    const ResourceLocator& resources = ResourceLocator::shared();
    // A change of resource folder empties the cache, so pages from the old folder are never
    // reused.
    if (readFolder != resources.resourcesPath()) {
        readFolder = resources.resourcesPath();
        readPages.clear();
    }
    const QString path = resources.pathForResource(fileName);
    auto known = readPages.constFind(path);
    if (known == readPages.cend()) {
        QFile file(path);
        // A failed read is not cached, so the next call tries the file again.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            logLine(QStringLiteral("File %1 not found").arg(fileName));
            return;
        }
        // A file that is no property list reads as an empty page.
        known = readPages.insert(path, PropertyList::fromData(file.readAll()).value_or(QVariant()).toMap());
    }
    // Read into a local copy, so the rest of the function works on its own map, not on the cached
    // entry.
    const QVariantMap page = *known;

    Canvas* canvas = screen->canvas();
    // A screen without a canvas still gets its template read and cached, but is left unchanged.
    if (!canvas)
        return;
    iOSView* root = canvas->rootItem();
    const QString identifier = WidgetKeys::stringValue(page, QStringLiteral("Identifier"));
    screen->setIdentifier(identifier);
    if (root) {
        root->setIdentifier(identifier);
        root->setUUID(screen->UUID());
    }
    if (auto* simpleView = dynamic_cast<iOSSimpleView*>(root)) {
        // Header enablement and type are set whether or not the page has those keys; the three
        // settings below change only when their key is present.
        simpleView->setEnableHeader(WidgetKeys::boolValue(page, QStringLiteral("EnableHeader")));
        simpleView->setHeaderType(WidgetKeys::intValue(page, QStringLiteral("HeaderType")));
        if (page.contains(QStringLiteral("HeaderTitle")))
            simpleView->setHeaderTitle(WidgetKeys::stringValue(page, QStringLiteral("HeaderTitle")));
        if (page.contains(QStringLiteral("ModeBackground")))
            simpleView->setModeBackground(WidgetKeys::intValue(page, QStringLiteral("ModeBackground")));
        if (page.contains(QStringLiteral("BackgroundColor")))
            simpleView->setBackgroundColor(WidgetKeys::colorValue(page, QStringLiteral("BackgroundColor")));
    }
    const QVariantList items = page.value(QStringLiteral("Items")).toList();
    for (const QVariant& item : items) {
        // Entries that are not maps are skipped; each map is passed to the canvas as a new item.
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap control = item.toMap();
        canvas->addNewItem(control);
    }
}

}
