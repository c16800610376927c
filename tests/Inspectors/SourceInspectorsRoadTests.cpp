/*
 * Road tests that drive the whole main window: each writes a project template of module
 * descriptions, opens it, selects a module and works its inspector in the column, then checks the
 * module, the selected page and what that page shows. openProjectOf must run before any selection,
 * and titles reads the names of the sections the column is built from. The Flickr tests check that
 * changing the kind moves the selection to the module's new first page and that the page reports
 * it is not set up. The weather test serves city searches and weather answers from a loopback HTTP
 * server and checks that the chosen city is kept across a save and a reopen.
 */
#include "InspectorRoadTest.h"
#include "App/ModuleListManager.h"
#include "App/OneProject.h"
#include "Inspectors/InspectorFlickrController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Canvas/iOSSimpleView.h"
#include "Canvas/iOSView.h"
#include "Inspectors/CustomModuleListSelector.h"
#include "Inspectors/InspectorWeatherController.h"
#include "Modules/ModuleFlickr.h"
#include "Modules/ModuleWeather.h"
#include "Modules/MyGenericFlickrPhotoStream.h"
#include "Widgets/iOSLabel.h"
#include "support/OutsideServicesFixture.h"
#include "support/WeatherAnswers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A project of the given modules in the main window, with the page templates.
class SourceInspectorsRoadTest : public InspectorRoadTest {
protected:
    void openProjectOf(const QVariantList& modules)
    {
        // The template is written before newProject so that the new project is made of exactly
        // these modules.
        writeTemplateOf(modules);
        newProject();
        // The project starts asynchronously, so the helper polls until it has started.
        ASSERT_TRUE(waitUntil([&] { return started(); }));
    }

    QStringList titles()
    {
        QStringList names;
        // The names of the column's sections, in the container's order.
        for (const OVInspectorView* section : panel().containerView()->inspectorViews())
            names << section->name();
        return names;
    }
};

TEST_F(SourceInspectorsRoadTest, AFlickrKindChangeShowsTheModulesNewFirstPage)
{
    QVariantMap flickr = module("ModuleFlickr", "UUID-ModuleFlickr_1", "Photos");
    // Kind 0, which the inspector shows as photo sets.
    flickr["FlickrType"] = qint64(0);
    openProjectOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"), flickr});
    select("UUID-ModuleFlickr_1");
    auto* module = dynamic_cast<ModuleFlickr*>(manager()->moduleWithUUID("UUID-ModuleFlickr_1").get());
    ASSERT_TRUE(module);
    const QString sets = window->appDesignController()->selectedPageUUID();
    // Before the change, the selected page is the module's first page.
    EXPECT_EQ(sets, module->pageAtIndex(0));
    EXPECT_TRUE(titles().contains("Configure Flickr"));

    QComboBox* kind = panel().flickrController()->typePopup();
    EXPECT_EQ(kind->currentData().toLongLong(), InspectorFlickrController::PhotoSets);
    kind->setCurrentIndex(kind->findData(qint64(InspectorFlickrController::PhotoStream)));
    // activated is emitted by hand because setCurrentIndex does not emit it, and only activated
    // makes the inspector change the kind.
    Q_EMIT kind->activated(kind->currentIndex());

    EXPECT_EQ(module->flickrType(), InspectorFlickrController::PhotoStream);
    const QString stream = window->appDesignController()->selectedPageUUID();
    EXPECT_NE(stream, sets);
    // After the change, the selection is a different page, the module's new first page.
    EXPECT_EQ(stream, module->pageAtIndex(0));
    EXPECT_TRUE(titles().contains("Configure Flickr")) << "the column is built again for the new page";
    // Without the service's key the new page says so at once, not at the next opening.
    auto* streamPage = dynamic_cast<iOSSimpleView*>(window->oneProject()->viewWithUUID(stream));
    ASSERT_TRUE(streamPage);
    // The alert appears asynchronously, so the test waits until the overlay exists and carries a
    // message.
    ASSERT_TRUE(waitUntil([&] { return streamPage->alertOverlayView() && !streamPage->alertOverlayView()->message().isEmpty(); }));
    EXPECT_EQ(streamPage->alertOverlayView()->kind(), OverlayAlertView::Kind::ToSet);
    EXPECT_TRUE(streamPage->alertOverlayView()->message().contains("not set up"))
        << streamPage->alertOverlayView()->message().toStdString();
}

// Added in the session rather than read with the project, the module has made
// and fetched none of its pages yet when its kind changes.
TEST_F(SourceInspectorsRoadTest, AFlickrModuleAddedInTheSessionSaysItIsNotSetUpAfterAKindChange)
{
    openProjectOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"), module("ModuleInfos", "UUID-Infos", "About")});
    const QList<ModuleModel> kinds = ModuleListManager::sharedManager().availableModules();
    // Finds the Flickr tile among the available kinds; its distance from the start is the index
    // passed to the selector.
    const auto flickrTile = std::find_if(kinds.cbegin(), kinds.cend(), [](const ModuleModel& kind) { return kind.identifier() == "ModuleFlickr"; });
    ASSERT_NE(flickrTile, kinds.cend());
    ModuleListController* list = window->appDesignController()->moduleListController();
    // Adding follows the user's path: open the add list, select the tile by index, then press Add,
    // which selects the new module.
    list->addNewModule();
    list->allModulesSelector()->didSelectIndex(qint32(flickrTile - kinds.cbegin()));
    list->buttonAdd();
    ASSERT_EQ(window->appDesignController()->selectedModuleUUID(), "UUID-ModuleFlickr_1");
    auto* module = dynamic_cast<ModuleFlickr*>(manager()->moduleWithUUID("UUID-ModuleFlickr_1").get());
    ASSERT_TRUE(module);
    // Returns an empty string when the page is missing or is not an iOSSimpleView, so the waits
    // keep polling instead of failing.
    auto noteOf = [&](const QString& uuid) {
        const auto* page = dynamic_cast<const iOSSimpleView*>(window->oneProject()->viewWithUUID(uuid));
        return page ? page->note() : QString();
    };
    auto note = [&] { return noteOf(window->appDesignController()->selectedPageUUID()); };
    ASSERT_TRUE(waitUntil([&] { return note().contains("not set up"); })) << "the photo sets: " << note().toStdString();
    // The photostream, not shown yet, has said it too before the kind changes.
    const QString stream = module->genericPhotoStream()->pageMain();
    ASSERT_TRUE(waitUntil([&] { return noteOf(stream).contains("not set up"); }));

    QComboBox* kind = panel().flickrController()->typePopup();
    kind->setCurrentIndex(kind->findData(qint64(InspectorFlickrController::PhotoStream)));
    Q_EMIT kind->activated(kind->currentIndex());
    // After the change, the selection is that same photostream page, and its note must still say
    // it is not set up.
    ASSERT_EQ(window->appDesignController()->selectedPageUUID(), stream);
    EXPECT_TRUE(waitUntil([&] { return note().contains("not set up"); })) << "the photostream: " << note().toStdString();
}

// The GeoNames and weather services on loopback: "Lyo" proposes Lyon, and
// the weather of "Lyon,FR" is 21.4 °C.
TEST_F(SourceInspectorsRoadTest, TypingAndChoosingACityFetchesItsWeatherAndIsKept)
{
    LocalHttpServer services;
    // The search answers two places only for "Lyo" and no places otherwise; the weather route
    // answers 21.4 °C only for "Lyon,FR" and 5 otherwise, and the forecast is always the same.
    services.route("GET", "/searchJSON", [](const LocalHttpServer::Request& request) {
        QVariantList places;
        if (request.queryValue("q") == "Lyo")
            places = {QVariantMap{{"name", "Lyon"}, {"countryName", "France"}, {"countryCode", "FR"}},
                      QVariantMap{{"name", "Lyons"}, {"countryName", "United States"}, {"countryCode", "US"}}};
        return LocalHttpServer::Answer::json(QVariantMap{{"totalResultsCount", places.size()}, {"geonames", places}});
    });
    services.route("GET", "/data/2.5/weather", [](const LocalHttpServer::Request& request) {
        const double celsius = request.queryValue("q") == "Lyon,FR" ? 21.4 : 5;
        return LocalHttpServer::Answer::json(WeatherAnswers::current(celsius, 800, "01d"));
    });
    services.route("GET", "/data/2.5/forecast/daily", LocalHttpServer::Answer::json(WeatherAnswers::forecast(6)));
    // Points both services at the loopback server, so no real service is reached.
    OutsideServicesFixture settings{{{"GeoNames", QVariantMap{{"Endpoint", services.url().toString()}, {"Account", "acct"}}},
                                     {"OpenWeatherMap", QVariantMap{{"Endpoint", services.url().toString()}, {"APIKey", "k"}}}}};
    QVariantMap weather = module("ModuleWeather", "UUID-ModuleWeather_1", "Weather");
    weather["City"] = "Paris";
    weather["Unit"] = qint64(1);
    openProjectOf({module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"), weather});
    select("UUID-ModuleWeather_1");
    EXPECT_TRUE(titles().contains("Configure Weather"));
    InspectorWeatherController* inspector = panel().weatherController();
    QComboBox* city = inspector->cityComboBox();
    EXPECT_EQ(city->currentText(), "Paris");

    // Select all and Backspace empty the field, so the typed "Lyo" is the whole query that is
    // searched.
    city->lineEdit()->selectAll();
    QTest::keyClick(city->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(city->lineEdit(), "Lyo");
    ASSERT_TRUE(waitUntil([&] { return city->count() == 2; }));
    // Each proposal is shown as the name, " - " and the country name.
    ASSERT_EQ(city->itemText(0), "Lyon - France");
    city->setCurrentIndex(0);
    // Activating the item stores the city's name and its country code separately in the module.
    Q_EMIT city->activated(0);

    auto* module = dynamic_cast<ModuleWeather*>(manager()->moduleWithUUID("UUID-ModuleWeather_1").get());
    ASSERT_TRUE(module);
    EXPECT_EQ(module->city(), "Lyon");
    EXPECT_EQ(module->country(), "FR");
    // Reads the title of the "WeatherTemperature" label on the module's first page, or an empty
    // string when the page or label is missing.
    auto temperature = [&] {
        const iOSView* page = window->oneProject()->viewWithUUID(module->pageAtIndex(0));
        const auto* label = page ? dynamic_cast<const iOSLabel*>(page->viewWithIdentifier("WeatherTemperature")) : nullptr;
        return label ? label->title() : QString();
    };
    // 21.4 °C is shown as "21°".
    ASSERT_TRUE(waitUntil([&] { return temperature() == QString("21°"); })) << temperature().toStdString();

    // Saved and opened again, the city and its country stay.
    const QString place = dir.filePath("Weather.bundle");
    // The save goes to a file in the test's directory, and openAndStart reads it back into a new
    // session.
    script.savePlaces.push_back(place);
    saveAndWait();
    ASSERT_TRUE(openAndStart(place));
    auto* reopened = dynamic_cast<ModuleWeather*>(manager()->moduleWithUUID("UUID-ModuleWeather_1").get());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->city(), "Lyon");
    EXPECT_EQ(reopened->country(), "FR");
}

} // namespace
