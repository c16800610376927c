#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "Platform/Localized.h"

// The application's pictures, page layouts and cell layouts, copied into a
// test's resources folder, so that the preview and the snapshots show what
// the application shows.
inline void copyApplicationResources(const QString& resources)
{
    for (const char* folder : {"Images", "Pages", "CellTemplates"}) {
        QDir().mkpath(resources + "/" + folder);
        for (const QFileInfo& file : QDir(ORVALIS_SOURCE_RESOURCES "/" + QString(folder)).entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), resources + "/" + folder + "/" + file.fileName());
    }
}

// The application's string tables, copied into a test's resources folder and
// read from there, so that messages read as the application's whatever test
// ran before.
inline void copyApplicationStrings(const QString& resources)
{
    QDir().mkpath(resources + "/Strings");
    for (const QFileInfo& file : QDir(ORVALIS_SOURCE_RESOURCES "/Strings").entryInfoList({"*.json"}, QDir::Files))
        QFile::copy(file.filePath(), resources + "/Strings/" + file.fileName());
    reloadLocalizedStrings();
}
