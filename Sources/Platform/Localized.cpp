/*
 * Looks up user-facing text in one table merged from every JSON file in the resources' Strings
 * folder. The table is loaded on the first lookup, and loaded again on the next lookup after
 * reloadLocalizedStrings clears it. One mutex guards both the table and the loaded flag.
 */
#include "Platform/Localized.h"

#include "Platform/Log.h"
#include "Platform/ResourceLocator.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace {
QMutex tableMutex;
QHash<QString, QString> table;
bool loaded = false;

void loadTables()
{
    const QDir dir(ResourceLocator::shared().resourcesPath() + "/Strings");
    // Files are read in name order and insert overwrites, so a key found in two files takes the
    // text from the later name.
    const QStringList files = dir.entryList({"*.json"}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        // A file that is not a JSON object is logged and skipped, and the other files still load.
        if (!doc.isObject()) {
            logLine(QString("String table %1 unreadable: %2").arg(name, error.errorString()));
            continue;
        }
        const QJsonObject object = doc.object();
        for (auto it = object.begin(); it != object.end(); ++it)
            table.insert(it.key(), it.value().toString());
    }
    loaded = true;
}
}

QString Localized(const QString& key)
{
    QMutexLocker lock(&tableMutex);
    if (!loaded)
        loadTables();
    auto it = table.constFind(key);
    return it == table.cend() ? key : it.value();
}

void reloadLocalizedStrings()
{
    QMutexLocker lock(&tableMutex);
    table.clear();
    loaded = false;
}
