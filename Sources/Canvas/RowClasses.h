#pragma once

#include "Platform/ClassRegistry.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class iOSTableCell;

// The closed registry of row styles, by class name ("iOS" + the cell style:
// "iOSTableCellNews_5"). A list makes each row through it from the item and
// the row width; a name that is not registered makes no row.
//
// As with the controls' registry (Canvas/CanvasClasses.h), each folder that
// holds row styles registers them in its own function, handed in through a
// registrar made when the library loads; rowClasses() is the one way to reach
// the registry. A new style is one line:
//   registerRow<iOSTableCellNews_5>(registry, "iOSTableCellNews_5");
using iOSTableCellRegistry = ClassRegistry<iOSTableCell, const QVariantMap&, qint32>;

// The registry, filled on first use.
iOSTableCellRegistry& rowClasses();

// Hands a folder's register function to the registry.
struct RowClassesRegistrar {
    explicit RowClassesRegistrar(void (*registerClasses)(iOSTableCellRegistry&));
};

// Registers T under name: made with T() and then initWithDictionary(item, width).
template <class T>
void registerRow(iOSTableCellRegistry& registry, const QString& name)
{
    registry.registerClass(name, [](const QVariantMap& item, qint32 cellWidth) -> std::unique_ptr<iOSTableCell> {
        auto row = std::make_unique<T>();
        row->initWithDictionary(item, cellWidth);
        return row;
    });
}
