#pragma once

#include "ScreenFixture.h"

#include "App/ModuleClasses.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"

// An open project in which modules are made from their settings, as the
// template manager makes them, with a look at what their pages show.
class ModuleFixture : public OpenProject {
protected:
    // The module of that kind, with the UUID "UUID-<kind>_1" unless the settings name one.
    template <class Kind>
    std::shared_ptr<Kind> module(QVariantMap settings, const QString& identifier)
    {
        settings.insert("identifier", identifier);
        if (!settings.contains("UUID"))
            settings.insert("UUID", QStringLiteral("UUID-%1_1").arg(identifier));
        return std::dynamic_pointer_cast<Kind>(createModule(settings));
    }
    template <class Control>
    Control* control(const QString& uuid, const QString& identifier) const
    {
        iOSView* page = project.viewWithUUID(uuid);
        return page ? dynamic_cast<Control*>(page->viewWithIdentifier(identifier)) : nullptr;
    }
    // The message drawn over the page, if any.
    QString alert(const QString& uuid) const
    {
        const auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(uuid));
        return page && page->alertOverlayView() ? page->alertOverlayView()->message() : QString();
    }
};
