#pragma once

#include "ScreenFixture.h"

#include "App/ModuleClasses.h"
#include "Canvas/DisplayController.h"
#include "Canvas/DisplayDeviceView.h"
#include "Canvas/OverlayAlertView.h"
#include "Canvas/iOSSimpleView.h"
#include "Platform/Image.h"

#include <QDir>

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
    // The page as the phone preview draws it, also written under
    // ORVALIS_SNAPSHOT_DIR with that file name when the variable is set.
    Image phonePreview(const QString& uuid, const QString& fileName)
    {
        DisplayController display;
        display.view()->setFrame(QRectF(0, 0, 1000, 900));
        display.setiPhoneMode();
        display.setBasicView(project.basicViewForUUID(uuid));
        const Image shown = Image::fromWidget(display.displayDeviceView());
        display.setBasicView(nullptr);
        if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
            shown.pixels().save(QDir(QString::fromLocal8Bit(dir)).filePath(fileName));
        return shown;
    }
    // The message drawn over the page, if any.
    QString alert(const QString& uuid) const
    {
        const auto* page = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(uuid));
        return page && page->alertOverlayView() ? page->alertOverlayView()->message() : QString();
    }
    // The page as the phone preview shows it, also written as a PNG of that
    // name under ORVALIS_SNAPSHOT_DIR when it is set.
    Image preview(const QString& uuid, const QString& snapshotName)
    {
        DisplayController display;
        display.view()->setFrame(QRectF(0, 0, 1000, 900));
        display.setiPhoneMode();
        display.setBasicView(project.basicViewForUUID(uuid));
        const Image shown = Image::fromWidget(display.displayDeviceView());
        display.setBasicView(nullptr);
        if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
            shown.pixels().save(QDir(QString::fromLocal8Bit(dir)).filePath(snapshotName));
        return shown;
    }
};
