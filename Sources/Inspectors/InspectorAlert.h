#pragma once

#include <QString>

// Tells the user about an inspector's refusal or failure: an alert with one
// "OK" button on the main window, or a line on standard error when there is
// no main window.
void showInspectorAlert(const QString& message, const QString& informativeText = QString());
