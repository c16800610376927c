#pragma once

#include "Platform/Image.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

// Pictures written as PNG under ORVALIS_SNAPSHOT_DIR, for a person to look
// at; without it, nothing.
inline void saveSnapshot(const QImage& picture, const QString& fileName)
{
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        picture.save(QDir(QString::fromLocal8Bit(dir)).filePath(fileName));
}

inline void saveSnapshot(const Image& picture, const QString& fileName)
{
    saveSnapshot(picture.pixels(), fileName);
}

// What the widget shows on screen.
inline void saveSnapshot(QWidget* widget, const QString& fileName)
{
    saveSnapshot(widget->grab().toImage(), fileName);
}
