/*
 * Marks dialogs as kept by a long-lived controller; before a window goes, its marked child dialogs
 * are made top-level again so they outlive it.
 */
#include "Platform/WindowSheet.h"

#include <QDialog>

namespace {

constexpr char kKeptSheet[] = "orvalisKeptSheet";

} // namespace

void WindowSheet::attach(QDialog* sheet, QWidget* window, Qt::WindowFlags flags)
{
    if (!sheet)
        return;
    sheet->setProperty(kKeptSheet, true);
    if (window && sheet->parentWidget() != window)
        sheet->setParent(window, flags);
}

void WindowSheet::releaseFrom(QWidget* window)
{
    if (!window)
        return;
    for (QDialog* sheet : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        // Only dialogs marked by attach leave; other child dialogs go down with the window.
        if (sheet->property(kKeptSheet).toBool())
            sheet->setParent(nullptr, sheet->windowFlags());
    }
}
