#include "Canvas/RowClasses.h"

#include "Lists/ListClasses.h"

iOSTableCellRegistry& rowClasses()
{
    static iOSTableCellRegistry& registry = [] () -> iOSTableCellRegistry& {
        iOSTableCellRegistry& shared = iOSTableCellRegistry::shared();
        registerRowClasses(shared);
        return shared;
    }();
    return registry;
}

void registerRowClasses(iOSTableCellRegistry& registry)
{
    registerListRowClasses(registry);
}
