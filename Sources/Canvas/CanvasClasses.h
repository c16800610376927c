#pragma once

#include "Platform/ClassRegistry.h"

#include <QString>
#include <QVariantMap>
#include <memory>

class iOSView;

// The closed registry of simulated controls, by class name ("iOSLabel"). The
// canvas creates every control through it, from a widget dictionary; a name
// that is not registered creates nothing.
//
// Each folder that holds controls registers them in its own function:
// registerCanvasClasses() the canvas's own, the folders above through a
// registrar of theirs, made when the library loads:
//   const CanvasClassesRegistrar widgetControls(registerWidgetClasses);
// They all run once, when canvasClasses(), the one way to reach the
// registry, is first called. A new control is added by one line in its
// folder's function:
//   registerControl<iOSLabel>(registry, "iOSLabel");
using iOSViewRegistry = ClassRegistry<iOSView, const QVariantMap&>;

// The registry, filled on first use.
iOSViewRegistry& canvasClasses();
// The canvas's own controls.
void registerCanvasClasses(iOSViewRegistry& registry);

// Hands a folder's register function to the registry (see above).
struct CanvasClassesRegistrar {
    explicit CanvasClassesRegistrar(void (*registerClasses)(iOSViewRegistry&));
};

// Registers T under name: made with T() and then initWithDictionary(item).
template <class T>
void registerControl(iOSViewRegistry& registry, const QString& name)
{
    registry.registerClass(name, [](const QVariantMap& item) -> std::unique_ptr<iOSView> {
        auto control = std::make_unique<T>();
        control->initWithDictionary(item);
        return control;
    });
}
