/*
 * Routes inspector alerts to the main window or to the log, and posts ModuleRefresh for finished
 * changes.
 */
#include "Inspectors/InspectorAlert.h"

#include "Design/WorkspaceLink.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"

void showInspectorAlert(const QString& message, const QString& informativeText)
{
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window) {
        // The message and the informative text are joined by one space; an empty informative text
        // adds nothing.
        logLine(informativeText.isEmpty() ? message : message + QStringLiteral(" ") + informativeText);
        return;
    }
    window->showAlert(message, informativeText, {});
}

void announceInspectorChange(QObject* sender)
{
    NotificationCenter::defaultCenter().post(QStringLiteral("ModuleRefresh"), sender);
}
