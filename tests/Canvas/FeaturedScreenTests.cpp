#include "Canvas/BasicView.h"
#include "Canvas/FeaturedScreen.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Page files are kept read between screens; a page file written again since
// is read anew, so a screen never takes the page as it was.
TEST(FeaturedScreen, APageFileIsReadOncePerVersion)
{
    QTemporaryDir resources;
    ResourceLocator::shared().setResourcesPath(resources.path());
    const QString path = resources.filePath("PageKept.plist");
    const auto identifierOf = [] {
        BasicView screen;
        screen.initWithDictionary({{"UUID", "UUID-Kept"}});
        FeaturedScreen::createScreen("PageKept.plist", &screen);
        return screen.identifier();
    };
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"Identifier", "PageFirst"}}, path));
    EXPECT_EQ(identifierOf(), "PageFirst");
    EXPECT_EQ(identifierOf(), "PageFirst");

    const QDateTime before = QFileInfo(path).lastModified();
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"Identifier", "PageSecnd"}}, path)); // same length
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(before.addSecs(60), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(identifierOf(), "PageSecnd");
    ResourceLocator::shared().setResourcesPath(QString());
}
