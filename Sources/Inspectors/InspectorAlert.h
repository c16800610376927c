#pragma once

#include <QString>

class QObject;

// Tells the user about an inspector's refusal or failure: an alert with one
// "OK" button on the main window, or a line on standard error when there is
// no main window.
void showInspectorAlert(const QString& message, const QString& informativeText = QString());

// A change that the inspector has finished: the main window compares the
// project with its saved state and marks it unsaved when they differ.
void announceInspectorChange(QObject* sender);
