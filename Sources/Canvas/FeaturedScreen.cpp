#include "Canvas/FeaturedScreen.h"

#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSSimpleView.h"
#include "Platform/Log.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace FeaturedScreen {

void createScreen(const QString& fileName, BasicView* screen)
{
    if (!screen)
        return;
    const QString path = ResourceLocator::shared().pathForResource(fileName);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("File %1 not found").arg(fileName));
        return;
    }
    // Read once per version of the file: a project opens every page of every
    // module, most of them from the same few page files.
    struct ReadPage {
        QDateTime modified;
        qint64 size = -1;
        QVariantMap page;
    };
    static QHash<QString, ReadPage> readPages;
    const QFileInfo stamp(file);
    ReadPage& known = readPages[path];
    if (known.size != stamp.size() || known.modified != stamp.lastModified()) {
        // A file that is no property list reads as an empty page.
        known = {stamp.lastModified(), stamp.size(), PropertyList::fromData(file.readAll()).value_or(QVariant()).toMap()};
    }
    const QVariantMap page = known.page;

    Canvas* canvas = screen->canvas();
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
        if (item.typeId() != QMetaType::QVariantMap)
            continue;
        QVariantMap control = item.toMap();
        canvas->addNewItem(control);
    }
}

}
