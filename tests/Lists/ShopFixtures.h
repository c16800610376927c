#pragma once

// What the grid and shop-cell tests share: folders of pictures, a source of
// items, and the snapshots written for a person to look at.

#include "Extensions/DownloadFixtures.h"
#include "Lists/iOSListGenericDataSource.h"
#include "support/IntegerValue.h"
#include "support/Snapshot.h"
#include "support/WriteFile.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace ShopFixtures {

// The image folder and the cache folder of a shop screen, side by side with
// a file outside both, which no item name may reach.
struct Folders {
    QTemporaryDir tmp;
    QString images = tmp.filePath("Store");
    QString cache = tmp.filePath("Cache");
    Folders()
    {
        QDir().mkpath(images);
        QDir().mkpath(cache);
        writeFile(tmp.filePath("outside.png"), DownloadFixtures::png(Qt::magenta));
    }
    void image(const QString& name, const QColor& color, QSize size = QSize(8, 8)) const
    {
        writeFile(QDir(images).filePath(name), DownloadFixtures::png(color, size));
    }
    void cached(const QString& name, const QColor& color, QSize size = QSize(8, 8)) const
    {
        writeFile(QDir(cache).filePath(name), DownloadFixtures::png(color, size));
    }
};

// A source that hands out its items and records the questions, in order:
// "n" for the count, the index for an item.
class Source : public iOSListGenericDataSource {
public:
    explicit Source(QList<QVariantMap> items = {}) : items(std::move(items)) {}
    qint64 numberOfSourceItems() override
    {
        asked.append("n");
        return count ? count() : items.size();
    }
    QVariantMap itemSourceAtIndex(qint32 index) override
    {
        asked.append(QString::number(index));
        return index < items.size() ? items.at(index) : QVariantMap();
    }
    QList<QVariantMap> items;
    std::function<qint64()> count;
    QStringList asked;
};

inline QList<QVariantMap> titled(int count)
{
    QList<QVariantMap> items;
    for (int i = 0; i < count; ++i)
        items.append({{"DataManagerItemTitle", QString("Item %1").arg(i + 1)}});
    return items;
}

// Whether the colours are within a few steps of each other, alpha included.
inline bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace ShopFixtures
