#include "Inspectors/InspectorAlert.h"

#include "App/MainWindowController.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"

void showInspectorAlert(const QString& message, const QString& informativeText)
{
    MainWindowController* window = MainWindowController::existingController();
    if (!window) {
        logLine(informativeText.isEmpty() ? message : message + QStringLiteral(" ") + informativeText);
        return;
    }
    window->panels().showAlert(window->window(), message, informativeText, {});
}

void announceInspectorChange(QObject* sender)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), sender);
}
