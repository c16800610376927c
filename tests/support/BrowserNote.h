#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

// The note shown when no browser took an address (Platform/ExternalBrowser),
// or null when none is on screen.
inline QMessageBox* shownBrowserNote()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "URLNotOpened" && widget->isVisible())
            return qobject_cast<QMessageBox*>(widget);
    return nullptr;
}
