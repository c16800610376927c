/*
 * Collects folders' register functions as their registrars are built, and fills the shared row
 * registry with all of them on the first call of rowClasses().
 */
#include "Canvas/RowClasses.h"

namespace {
namespace rows {

ClassRegistrations<iOSTableCellRegistry>& registrations()
{
    // A function-local static exists before any registrar adds to it, whatever order the library's
    // statics are built in.
    static ClassRegistrations<iOSTableCellRegistry> handedIn;
    return handedIn;
}

} // namespace rows
} // namespace

RowClassesRegistrar::RowClassesRegistrar(void (*registerClasses)(iOSTableCellRegistry&))
{
    rows::registrations().add(registerClasses);
}

iOSTableCellRegistry& rowClasses()
{
    // Filled once: a registrar built after the first call is never applied to the registry.
    static iOSTableCellRegistry& registry = [] () -> iOSTableCellRegistry& {
        iOSTableCellRegistry& shared = iOSTableCellRegistry::shared();
        rows::registrations().fill(shared);
        return shared;
    }();
    return registry;
}
