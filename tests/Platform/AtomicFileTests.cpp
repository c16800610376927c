#include "Platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
}

TEST(AtomicFile, ReplacesALinkInsteadOfWritingThroughIt)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath("elsewhere");
    ASSERT_TRUE(AtomicFile::write(elsewhere, "theirs"));
    ASSERT_TRUE(QFile::link(elsewhere, dir.filePath("Settings")));

    ASSERT_TRUE(AtomicFile::write(dir.filePath("Settings"), "ours"));
    EXPECT_FALSE(QFileInfo(dir.filePath("Settings")).isSymLink());
    EXPECT_EQ(contents(dir.filePath("Settings")), "ours");
    EXPECT_EQ(contents(elsewhere), "theirs");
    EXPECT_EQ(QFile::permissions(dir.filePath("Settings")) & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
}

TEST(AtomicFile, ABatchPutsItsFilesInPlaceOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("Settings");
    const QString store = dir.filePath("Store.xml");
    ASSERT_TRUE(AtomicFile::write(settings, "1"));
    ASSERT_TRUE(AtomicFile::write(store, "1"));
    {
        // Abandoned, as after a failed write: both stay old, nothing is left behind.
        AtomicFile::Batch batch;
        ASSERT_TRUE(AtomicFile::write(settings, "2"));
        ASSERT_TRUE(AtomicFile::write(store, "2"));
        EXPECT_EQ(contents(settings), "1");
    }
    EXPECT_EQ(contents(settings) + contents(store), "11");
    EXPECT_EQ(entries(dir.path()), (QStringList{"Settings", "Store.xml"}));

    AtomicFile::Batch batch;
    ASSERT_TRUE(AtomicFile::write(settings, "3"));
    {
        AtomicFile::Batch inner; // an inner batch leaves the renames to the outer one
        ASSERT_TRUE(AtomicFile::write(store, "3"));
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(contents(settings) + contents(store), "11");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(contents(settings) + contents(store), "33");
    EXPECT_EQ(entries(dir.path()), (QStringList{"Settings", "Store.xml"}));
    ASSERT_TRUE(AtomicFile::write(settings, "4")) << "writes after the commit go straight in";
    EXPECT_EQ(contents(settings), "4");
}
