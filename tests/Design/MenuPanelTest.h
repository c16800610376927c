#pragma once

// A main window with a project whose menu module shows one style, its menu
// row selected, and the helpers the tests of the menu-style inspectors use.
#include "App/MainWindowTestSupport.h"

#include "App/OneProject.h"
#include "Design/CustomPageViewSelector.h"
#include "Extensions/DataExtensions.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModuleMenuPropertiesController.h"
#include "Modules/ModuleMenu.h"
#include "Platform/ColorPopover.h"
#include "Platform/Image.h"
#include "support/ApplicationResources.h"

#include <QImage>

namespace {

void snapshot(QWidget* widget, const QString& name)
{
    if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty())
        Image::fromWidget(widget).pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
}

// Picks the colour in the shared popover, as the user does once it is open.
void pick(const QColor& color)
{
    ColorPopover* popover = ColorPopover::shared();
    ASSERT_TRUE(popover->isVisible());
    popover->setColor(color);
}

class MenuPanelTest : public MainWindowTest {
protected:
    // A saved project of these content modules whose menu shows the style's page.
    void openProject(const QString& style, const QVariantList& contentModules)
    {
        copyApplicationResources(resources);
        QVariantList modules{module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                             QVariantMap{{"identifier", "ModuleMenu"}, {"UUID", "UUID-Menu"}, {"Title", "Menu"},
                                         {"Active", true}, {"PageMain", style}, {"PageMain_iPad", "PageTabBar"}}};
        modules += contentModules;
        writePlist({{"type", qint64(0)},
                    {"identifier", "com.orvalis.dudorerizaz"},
                    {"settings", QVariantMap{{"Theme", QVariantMap()}}},
                    {"globalModules", QVariantList()},
                    {"modules", modules}},
                   templateBundle() + "/Contents/Resources/Project/Settings");
        place = savedProject("Cafe");
        list()->selectFeatureAtIndex(0);
    }
    void TearDown() override
    {
        ColorPopover::shared()->hide();
        MainWindowTest::TearDown();
    }

    ModuleListController* list() const { return window->appDesignController()->moduleListController(); }
    ModuleMenuPropertiesController* panel() const { return list()->moduleMenuPropertiesController(); }
    ModuleMenu* menu() const { return dynamic_cast<ModuleMenu*>(manager()->moduleAtIndex(1).get()); }
    // Picks the style's picture in the panel.
    void chooseStyle(const QString& page)
    {
        const int index = int(panel()->menuNames().indexOf(page));
        ASSERT_GE(index, 0);
        panel()->menuSelector()->didSelectIndex(index);
        ASSERT_EQ(menu()->menuPage(), page);
    }

    QString picture(const QString& name, const QColor& color)
    {
        QImage image(60, 30, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The name a dropped file takes in the project.
    static QString nameOf(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return DataExtensions::md5String(file.readAll()) + "." + QFileInfo(path).suffix();
    }
    // The pictures the project holds; a saved bundle takes them at the next save.
    QStringList projectImages() const
    {
        QStringList names;
        for (const OneProject::ImageEntry& entry : window->oneProject()->images())
            names << entry.imageName;
        return names;
    }

    QString place;
};

} // namespace
