#include "Extensions/DownloadFixtures.h"
#include "Platform/PictureFileCache.h"
#include "support/WriteFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray png(const QColor& color, int side)
{
    return DownloadFixtures::png(color, QSize(side, side));
}

QColor colorOf(const QString& path)
{
    const Image picture = PictureFileCache::picture(path);
    return picture.isNull() ? QColor() : picture.pixels().pixelColor(0, 0);
}

} // namespace

// A kept picture must never outlive its file: each way a file changes is read again.
TEST(PictureFileCache, ShowsEachNewVersionOfTheFile)
{
    PictureFileCache::clear();
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.png");
    EXPECT_FALSE(colorOf(path).isValid()); // not there yet

    writeFile(path, png(Qt::red, 8));
    EXPECT_EQ(colorOf(path), QColor(Qt::red));
    EXPECT_EQ(colorOf(path), QColor(Qt::red));

    // A download replaces the file with one of the same size, at once.
    const QString replacement = dir.filePath("replacement.png");
    writeFile(replacement, png(Qt::blue, 8));
    ASSERT_TRUE(QFile::remove(path) && QFile::rename(replacement, path));
    EXPECT_EQ(colorOf(path), QColor(Qt::blue));

    writeFile(path, png(Qt::green, 9)); // rewritten in place
    EXPECT_EQ(colorOf(path), QColor(Qt::green));

    writeFile(path, "no picture");
    EXPECT_FALSE(colorOf(path).isValid());
    writeFile(path, png(Qt::yellow, 8));
    EXPECT_EQ(colorOf(path), QColor(Qt::yellow));
    QFile::remove(path);
    EXPECT_FALSE(colorOf(path).isValid());
}
