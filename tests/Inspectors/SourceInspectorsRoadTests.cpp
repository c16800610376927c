#include "App/MainWindowTestSupport.h"
#include "App/OneProject.h"
#include "Inspectors/InspectorFlickrController.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Modules/ModuleFlickr.h"

#include <QComboBox>
#include <QTest>

namespace {

// A project of the given modules in the main window, with the page templates.
class SourceInspectorsRoadTest : public MainWindowTest {
protected:
    void openProjectOf(const QVariantList& modules)
    {
        writePlist({{"type", qint64(0)},
                    {"identifier", "com.orvalis.dudorerizaz"},
                    {"settings", QVariantMap{{"Theme", QVariantMap{{"NavBarColor", "336699"}}}}},
                    {"globalModules", QVariantList()},
                    {"modules", modules}},
                   templateBundle() + "/Contents/Resources/Project/Settings");
        QDir().mkpath(resources + "/Pages");
        for (const QFileInfo& page : QDir(ORVALIS_SOURCE_RESOURCES "/Pages").entryInfoList({"*.xml"}))
            QFile::copy(page.filePath(), resources + "/Pages/" + page.fileName());
        newProject();
        ASSERT_TRUE(waitUntil([&] { return started(); }));
    }

    void select(const QString& uuid)
    {
        const OneModulePtr module = manager()->moduleWithUUID(uuid);
        ASSERT_TRUE(module) << "no module " << uuid.toStdString();
        window->appDesignController()->moduleListController()->selectModule(module.get());
        ASSERT_EQ(window->appDesignController()->selectedModuleUUID(), uuid);
    }

    ModulePropertiesController& panel() { return ModulePropertiesController::sharedController(); }
    QStringList titles()
    {
        QStringList names;
        for (const OVInspectorView* section : panel().containerView()->inspectorViews())
            names << section->name();
        return names;
    }
};

TEST_F(SourceInspectorsRoadTest, AFlickrKindChangeShowsTheModulesNewFirstPage)
{
    QVariantMap flickr = module("ModuleFlickr", "UUID-ModuleFlickr_1", "Photos");
    flickr["FlickrType"] = qint64(0);
    openProjectOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"), flickr});
    select("UUID-ModuleFlickr_1");
    auto* module = dynamic_cast<ModuleFlickr*>(manager()->moduleWithUUID("UUID-ModuleFlickr_1").get());
    ASSERT_TRUE(module);
    const QString sets = window->appDesignController()->selectedPageUUID();
    EXPECT_EQ(sets, module->pageAtIndex(0));
    EXPECT_TRUE(titles().contains("Configure Flickr"));

    QComboBox* kind = panel().flickrController()->typePopup();
    EXPECT_EQ(kind->currentData().toLongLong(), InspectorFlickrController::PhotoSets);
    kind->setCurrentIndex(kind->findData(qint64(InspectorFlickrController::PhotoStream)));
    Q_EMIT kind->activated(kind->currentIndex());

    EXPECT_EQ(module->flickrType(), InspectorFlickrController::PhotoStream);
    const QString stream = window->appDesignController()->selectedPageUUID();
    EXPECT_NE(stream, sets);
    EXPECT_EQ(stream, module->pageAtIndex(0));
    EXPECT_TRUE(titles().contains("Configure Flickr")) << "the column is built again for the new page";
}

} // namespace
