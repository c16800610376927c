#pragma once

#include <QStringList>
#include <QVariantMap>

// The keys of a module dictionary that neither the base nor the kind reads.
// A kind keeps them and writes them back, so that a project made by an older
// or newer version loses nothing.
QVariantMap carriedSettings(const QVariantMap& settings, const QStringList& ownKeys);
