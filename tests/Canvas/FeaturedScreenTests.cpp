#include "Canvas/BasicView.h"
#include "Canvas/FeaturedScreen.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Page files are read once: they are the application's own and do not change
// while it runs. Resources pointed at another folder are read from there.
TEST(FeaturedScreen, APageFileIsReadOncePerResourcesFolder)
{
    const auto identifierOf = [] {
        BasicView screen;
        screen.initWithDictionary({{"UUID", "UUID-Kept"}});
        FeaturedScreen::createScreen("PageKept.plist", &screen);
        return screen.identifier();
    };
    QTemporaryDir first;
    ResourceLocator::shared().setResourcesPath(first.path());
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"Identifier", "PageFirst"}}, first.filePath("PageKept.plist")));
    EXPECT_EQ(identifierOf(), "PageFirst");
    ASSERT_TRUE(QFile::remove(first.filePath("PageKept.plist")));
    EXPECT_EQ(identifierOf(), "PageFirst") << "the page is not asked of the disk again";

    QTemporaryDir second;
    ResourceLocator::shared().setResourcesPath(second.path());
    ASSERT_TRUE(PropertyList::write(QVariantMap{{"Identifier", "PageSecond"}}, second.filePath("PageKept.plist")));
    EXPECT_EQ(identifierOf(), "PageSecond");
    ResourceLocator::shared().setResourcesPath(QString());
}
