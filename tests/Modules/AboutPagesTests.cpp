#include "ScreenFixture.h"

#include "App/ModuleClasses.h"
#include "App/TemplateManager.h"
#include "Canvas/Canvas.h"
#include "Canvas/CanvasView.h"
#include "Canvas/iOSSimpleView.h"
#include "Modules/ModuleInfos.h"
#include "Modules/ModuleMail.h"
#include "Modules/ModuleShareRate.h"
#include "Modules/MyGenericInfos.h"
#include "Modules/MyGenericShareRate.h"
#include "Widgets/iOSImageView.h"
#include "Widgets/iOSLabel.h"
#include "support/StandInWindow.h"

#include <QImage>

namespace {

// A project named Cafe whose splash module names a 512-point red app icon.
class AboutPages : public OpenProject {
protected:
    void SetUp() override
    {
        OpenProject::SetUp();
        project.setAppName("Cafe");
        QImage icon(512, 512, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        project.addImage(icon, "AppIcon");
        manager.addModule({{"identifier", "ModuleSplashscreen"}, {"UUID", "UUID-SplashScreen"}, {"Icon512", "AppIcon"}});
        window.manager = &manager;
    }

    template <class Module>
    std::shared_ptr<Module> make(const QVariantMap& settings)
    {
        return std::dynamic_pointer_cast<Module>(std::shared_ptr<OneModule>(createModule(settings)));
    }

    iOSView* content(const QString& page) const
    {
        iOSView* scroll = project.viewWithUUID(page)->viewWithIdentifier("ScrollView");
        return scroll ? scroll->viewWithIdentifier("CustomView") : nullptr;
    }
    QString label(const QString& page, const QString& identifier) const
    {
        return dynamic_cast<iOSLabel*>(content(page)->viewWithIdentifier(identifier))->title();
    }

    TemplateManager manager;
    StandInWindow window;
};

TEST_F(AboutPages, ShareRatePageShowsIconNameVersionAndCopyright)
{
    auto module = make<ModuleShareRate>({{"identifier", "ModuleShareRate"}, {"UUID", "m1"}, {"Title", "About"}, {"Copyright", "2016 Example"}});
    ASSERT_TRUE(module);
    const QString page = module->pageAtIndex(0);
    EXPECT_EQ(page, "UUID-PageShareRate_1");
    EXPECT_EQ(module->pageAtIndex(3), page);
    module->refresh();

    auto* root = dynamic_cast<iOSSimpleView*>(project.viewWithUUID(page));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->headerTitle(), "About");
    ASSERT_TRUE(content(page));
    EXPECT_EQ(label(page, "LabelAppName"), "Cafe");
    EXPECT_EQ(label(page, "LabelVersion"), "version 2.0.0 (build 180)");
    EXPECT_EQ(label(page, "LabelCopyright"), "2016 Example");
    auto* icon = dynamic_cast<iOSImageView*>(content(page)->viewWithIdentifier("IconImage"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->imageSize(), QSizeF(128, 128));

    const QImage shot = project.basicViews().last()->canvas()->view()->snapshot().pixels();
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + "/share-rate-page.png");
    EXPECT_EQ(module->settings().value("Copyright"), QVariant("2016 Example"));
}

TEST_F(AboutPages, ShareRateWithoutCopyrightOrIconLeavesThemEmpty)
{
    manager.deleteModuleWithUUID("UUID-SplashScreen");
    auto module = make<ModuleShareRate>({{"identifier", "ModuleShareRate"}, {"UUID", "m1"}, {"Title", "About"}});
    module->refresh();
    const QString page = module->pageAtIndex(0);
    EXPECT_FALSE(module->settings().contains("Copyright"));
    EXPECT_EQ(label(page, "LabelCopyright"), QString());
    EXPECT_EQ(dynamic_cast<iOSImageView*>(content(page)->viewWithIdentifier("IconImage"))->imageSize(), QSizeF());
}

TEST_F(AboutPages, MainPageComesFromTheSettingsOrTheKindsDefault)
{
    struct Row {
        QVariantMap settings;
        const char* page;
    };
    const Row rows[] = {
        {{{"identifier", "ModuleShareRate"}, {"MainPageIdentifier", "PageInfos"}}, "UUID-PageInfos_1"},
        {{{"identifier", "ModuleShareRate"}}, "UUID-PageShareRate_1"},
        {{{"identifier", "ModuleInfos"}}, "UUID-PageInfos_2"},
        {{{"identifier", "ModuleMail"}}, "UUID-PageAbout_1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        EXPECT_EQ(createModule(row.settings)->pageAtIndex(0), row.page);
    }
}

TEST_F(AboutPages, MailPageKeepsBaseKeysOnlyAndTitlesItsEmptyPage)
{
    auto module = make<ModuleMail>({{"identifier", "ModuleMail"}, {"UUID", "mail"}, {"Title", "Write to us"}});
    ASSERT_TRUE(module);
    EXPECT_EQ(module->pageAtIndex(0), "UUID-PageAbout_1");
    for (const QString& key : module->settings().keys())
        EXPECT_TRUE(OneModule::baseKeys().contains(key)) << key.toStdString();
    module->refresh();
    auto* root = dynamic_cast<iOSSimpleView*>(project.viewWithUUID("UUID-PageAbout_1"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->headerTitle(), "Write to us");
}

TEST_F(AboutPages, InfosPageSavesHeaderAndDescriptionAndReadsThemBack)
{
    auto module = make<ModuleInfos>({{"identifier", "ModuleInfos"}, {"UUID", "infos"}, {"Title", "Infos"}});
    ASSERT_TRUE(module);
    const QVariantMap page = module->settings().value("MainPageSettings").toMap();
    EXPECT_TRUE(page.contains("Header"));
    EXPECT_TRUE(page.contains("InfosDescription"));
    EXPECT_EQ(page.value("HeaderTitle"), QVariant("Informations"));

    // Edited values survive a save and a reopen, and reading changes nothing.
    QVariantMap edited = page;
    edited.insert("HeaderTitle", "About us");
    QVariantMap settings = module->settings();
    settings.insert("MainPageSettings", edited);
    auto reopened = make<ModuleInfos>(settings);
    EXPECT_EQ(reopened->settings().value("MainPageSettings").toMap().value("HeaderTitle"), QVariant("About us"));
    EXPECT_EQ(make<ModuleInfos>(reopened->settings())->settings(), reopened->settings());
}

TEST_F(AboutPages, SettingsAreKeptWhenNoPageCouldBeMade)
{
    CanvasProject::setProject(nullptr);
    const QVariantMap saved{{"identifier", "ModuleInfos"}, {"UUID", "infos"}, {"MainPageSettings", QVariantMap{{"HeaderTitle", "Kept"}}}, {"Later", "kept too"}};
    auto module = make<ModuleInfos>(saved);
    EXPECT_EQ(module->settings().value("MainPageSettings"), saved.value("MainPageSettings"));
    EXPECT_EQ(module->settings().value("Later"), QVariant("kept too"));
}

}
