/*
 * Counts "UpdateCanvas" notifications through an observer on the default center, registered
 * against `owner` at construction.
 */
#pragma once

#include "Platform/NotificationCenter.h"

#include <QObject>

// Counts "UpdateCanvas" while it lives.
struct CanvasUpdates {
    QObject owner;
    int count = 0;
    CanvasUpdates()
    {
        NotificationCenter::defaultCenter().addObserver(&owner, "UpdateCanvas", [this](QObject*, const QVariantMap&) { ++count; });
    }
};
