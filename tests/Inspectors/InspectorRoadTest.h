#pragma once

#include "App/MainWindowTestSupport.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"

// The main window over a template of the given modules, with the page
// templates, where a module is selected as the user selects it in the list.
class InspectorRoadTest : public MainWindowTest {
protected:
    void writeTemplateOf(const QVariantList& modules)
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
    }

    void select(const QString& uuid)
    {
        const OneModulePtr module = manager()->moduleWithUUID(uuid);
        ASSERT_TRUE(module) << "no module " << uuid.toStdString();
        window->appDesignController()->moduleListController()->selectModule(module.get());
        ASSERT_EQ(window->appDesignController()->selectedModuleUUID(), uuid);
    }

    ModulePropertiesController& panel() { return ModulePropertiesController::sharedController(); }
};
