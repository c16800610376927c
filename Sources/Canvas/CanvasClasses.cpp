/*
 * Gathers the classes the canvas builds by name into one registry. Registrar objects hand in
 * registering functions, which are kept in a list. The first call to canvasClasses() takes the
 * shared registry, registers the built-in controls, then runs every function handed in so far.
 * Every later call returns that same registry.
 */
#include "Canvas/CanvasClasses.h"

#include "Canvas/iOSContentView.h"
#include "Canvas/iOSCustomView.h"
#include "Canvas/iOSFlipView.h"
#include "Canvas/iOSFooter.h"
#include "Canvas/iOSFormView.h"
#include "Canvas/iOSHeaderSlider.h"
#include "Canvas/iOSRootView.h"
#include "Canvas/iOSScreenHeader.h"
#include "Canvas/iOSScrollView.h"
#include "Canvas/iOSSimpleView.h"
#include "Canvas/iOSSplashScreen.h"
#include "Canvas/iOSToolBar.h"
#include "Canvas/iOSToolBarItem.h"
#include "Canvas/iOSView.h"

namespace {
namespace controls {

// A function-local static, so the list already exists when a registrar's constructor runs during
// another file's static initialisation, whatever order the files are initialised in.
ClassRegistrations<iOSViewRegistry>& registrations()
{
    static ClassRegistrations<iOSViewRegistry> handedIn;
    return handedIn;
}

} // namespace controls
} // namespace

CanvasClassesRegistrar::CanvasClassesRegistrar(void (*registerClasses)(iOSViewRegistry&))
{
    controls::registrations().add(registerClasses);
}

iOSViewRegistry& canvasClasses()
{
    // Initialised once, thread-safely by the language rules; built-in classes are registered
    // before those handed in.
    static iOSViewRegistry& registry = [] () -> iOSViewRegistry& {
        iOSViewRegistry& shared = iOSViewRegistry::shared();
        registerCanvasClasses(shared);
        controls::registrations().fill(shared);
        return shared;
    }();
    return registry;
}

// Each class is registered under the name Canvas asks for, e.g. "iOSToolBar" for a "Toolbar" item.
void registerCanvasClasses(iOSViewRegistry& registry)
{
    registerControl<iOSView>(registry, QStringLiteral("iOSView"));
    registerControl<iOSRootView>(registry, QStringLiteral("iOSRootView"));
    registerControl<iOSContentView>(registry, QStringLiteral("iOSContentView"));
    registerControl<iOSCustomView>(registry, QStringLiteral("iOSCustomView"));
    registerControl<iOSFlipView>(registry, QStringLiteral("iOSFlipView"));
    registerControl<iOSFormView>(registry, QStringLiteral("iOSFormView"));
    registerControl<iOSScrollView>(registry, QStringLiteral("iOSScrollView"));
    registerControl<iOSSimpleView>(registry, QStringLiteral("iOSSimpleView"));
    registerControl<iOSSplashScreen>(registry, QStringLiteral("iOSSplashScreen"));
    registerControl<iOSToolBar>(registry, QStringLiteral("iOSToolBar"));
    registerControl<iOSToolBarItem>(registry, QStringLiteral("iOSToolBarItem"));
    registerControl<iOSFooter>(registry, QStringLiteral("iOSFooter"));
    registerControl<iOSScreenHeader>(registry, QStringLiteral("iOSScreenHeader"));
    registerControl<iOSHeaderSlider>(registry, QStringLiteral("iOSHeaderSlider"));
}
