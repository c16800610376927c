#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The cache files of the feed managers: property lists whose root is a
// dictionary, one file per service in the module's cache folder. Written whole
// in the XML form and atomically, so a reader never sees half a file. Reading
// never fails: whatever cannot be read counts as empty.
class FeedCache {
public:
    // The root dictionary; empty when the file is missing, unreadable or its
    // root is no dictionary.
    static QVariantMap readRoot(const QString& path);

    // The item dictionaries under key; empty when the root has no list there.
    // Entries that are no dictionaries are left out.
    static QVariantList readItems(const QString& path, const QString& key = QStringLiteral("items"));
    // The same, from a root read already.
    static QVariantList itemsOf(const QVariantMap& root, const QString& key = QStringLiteral("items"));

    // A cache holds at most this many items: a feed that grows without end
    // must not make a file that does.
    static constexpr qsizetype MaxItems = 500;

    // False when the file could not be written; the old file is then kept.
    // writeItems keeps the first MaxItems: callers hand items newest first.
    static bool writeRoot(const QString& path, const QVariantMap& root);
    static bool writeItems(const QString& path, const QVariantList& items,
                           const QString& key = QStringLiteral("items"));
};
