/*
 * Drives the background and header inspectors of the information module's page through the real
 * main window: picking a colour, dropping pictures on their wells, saving and reopening. The
 * fixture writes a project of splash, information and news modules and copies the page templates.
 * It counts the UpdateCanvas notifications sent by the two inspectors. Helpers reach the selected
 * page, its header band and a render of the page. Others make solid test pictures and compute the
 * name a dropped file gets from its content. Further tests cover refused and failed drops,
 * photographs turned by EXIF, and which page the shared colour popover writes to.
 */
#include "App/MainWindowTestSupport.h"
#include "App/OneProject.h"
#include "Canvas/BasicView.h"
#include "Canvas/iOSScreenHeader.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/ColorButton.h"
#include "Extensions/DataExtensions.h"
#include "Inspectors/InspectorBackgroundController.h"
#include "Inspectors/InspectorHeaderController.h"
#include "Inspectors/ModuleListController.h"
#include "Inspectors/ModulePropertiesController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorViewHeader.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Platform/ColorPopover.h"
#include "Canvas/DisplayToolbarController.h"
#include "Canvas/iOSScreenHeaderView.h"
#include "Design/AppDesignController.h"
#include "support/TurnedJpeg.h"

#include <QImage>
#include <QTest>

namespace {

// A project of the information module: its page has a header band over a
// formatted text, and the module keeps the page's look.
class PageInspectorsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // NavBarColor is set in the theme so the page's header band has a colour of its own.
        writePlist({{"type", qint64(0)},
                    {"identifier", "com.orvalis.dudorerizaz"},
                    {"settings", QVariantMap{{"Theme", QVariantMap{{"NavBarColor", "336699"}}}}},
                    {"globalModules", QVariantList()},
                    {"modules", QVariantList{module("ModuleSplashscreen", "UUID-SplashScreen", "Splash"),
                                             module("ModuleInfos", "UUID-Infos", "About us"),
                                             module("ModuleNewsRSS", "UUID-News", "News")}}},
                   templateBundle() + "/Contents/Resources/Project/Settings");
        // The page templates, so that the information page has its header and text.
        QDir().mkpath(resources + "/Pages");
        for (const QFileInfo& page : QDir(ORVALIS_SOURCE_RESOURCES "/Pages").entryInfoList({"*.xml"}))
            QFile::copy(page.filePath(), resources + "/Pages/" + page.fileName());
        // Counts UpdateCanvas only when the background or header inspector sends it; notifications
        // from other senders are ignored.
        NotificationCenter::defaultCenter().addObserver(&observer, "UpdateCanvas", [this](QObject* sender, const QVariantMap&) {
            if (sender == background() || sender == header())
                ++canvasUpdates;
        });
    }

    void selectInfos()
    {
        window->appDesignController()->moduleListController()->selectModule(
            window->templateController()->templateManager()->moduleWithUUID("UUID-Infos").get());
        ASSERT_EQ(window->appDesignController()->selectedModuleUUID(), "UUID-Infos");
    }
    ModulePropertiesController& panel() { return ModulePropertiesController::sharedController(); }
    InspectorBackgroundController* background() { return panel().backgroundController(); }
    InspectorHeaderController* header() { return panel().headerController(); }
    // Section names in the order the container lists them.
    QStringList titles()
    {
        QStringList names;
        for (const OVInspectorView* section : panel().containerView()->inspectorViews())
            names << section->name();
        return names;
    }
    // dynamic_cast gives null when the selected page is not a simple view.
    iOSSimpleView* screen() const
    {
        return dynamic_cast<iOSSimpleView*>(window->oneProject()->viewWithUUID(
            window->appDesignController()->selectedPageUUID()));
    }
    iOSScreenHeader* band() const
    {
        return dynamic_cast<iOSScreenHeader*>(screen()->viewWithIdentifier("ScreenHeader"));
    }
    // Renders the selected page, so tests see colours as the canvas draws them and not only stored
    // values.
    QImage page() const { return screen()->view()->snapshot().pixels(); }

    // Taller than wide, so that scaled to the page's width it covers the page.
    QString picture(const QString& name, const QColor& color, const char* format = "PNG")
    {
        // A solid fill, so any page pixel that shows this picture can be compared with the fill
        // colour.
        QImage image(40, 80, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // The content's MD5 in hex plus the given extension. Two files with equal bytes get the same
    // name whatever their file names, and files of one name but different bytes get different
    // ones.
    static QString nameOf(const QString& path, const QString& extension)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return DataExtensions::md5String(file.readAll()) + "." + extension;
    }

    // The receiver given to the notification centre for the UpdateCanvas handler.
    QObject observer;
    int canvasUpdates = 0;
};

TEST_F(PageInspectorsTest, InformationPageColourAndPicturesAreKeptThroughSaveAndReopen)
{
    const QString place = savedProject("Cafe");
    selectInfos();
    // The information page's column: its two wells, the text section and the background settings,
    // in this order.
    EXPECT_EQ(titles(), (QStringList{"Background", "Header", "Content", "Configure Background"}));
    EXPECT_EQ(background()->simpleView(), screen());
    EXPECT_EQ(header()->currentItem(), band());

    // A colour picked in the popover repaints the page at once.
    const QColor red(200, 40, 40);
    const QPoint below(160, 300); // under the text, which leaves the background showing
    // Checked first, so the later equality proves the colour change and not a page that was red
    // already.
    EXPECT_NE(page().pixelColor(below), red);
    QTest::mouseClick(background()->colorButton(), Qt::LeftButton);
    ColorPopover* popover = ColorPopover::shared();
    ASSERT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->color(), QColor(Qt::white)) << "opens with the page's colour";
    popover->setColor(red);
    popover->hide();
    EXPECT_EQ(screen()->backgroundColor(), red);
    EXPECT_EQ(page().pixelColor(below), red);
    // Count stays 0: picking a colour sends no UpdateCanvas.
    EXPECT_EQ(canvasUpdates, 0) << "a colour is no new picture";

    // A PNG dropped on the background well: the page shows it, under a name of its content.
    const QString beach = picture("beach.png", QColor(20, 90, 220));
    // Called with a list of file paths, as a drop of that file onto the well would call it.
    background()->dropView()->performDragOperation({beach});
    const QString beachName = nameOf(beach, "png");
    EXPECT_EQ(screen()->backgroundImageName(), beachName);
    EXPECT_FALSE(QFileInfo::exists(window->oneProject()->imagesPath() + "/" + beachName)) << "the bundle takes it at Save";
    EXPECT_EQ(page().pixelColor(below), QColor(20, 90, 220));
    EXPECT_FALSE(background()->dropView()->image().isNull()) << "the well shows the picture";
    // The background drop sends exactly one UpdateCanvas.
    EXPECT_EQ(canvasUpdates, 1);

    // Any picture on the header well, a JPEG too.
    const QString roof = picture("roof.jpg", QColor(30, 160, 60), "JPG");
    header()->dropView()->performDragOperation({roof});
    const QString roofName = nameOf(roof, "jpg");
    EXPECT_EQ(band()->imageName(), roofName);
    // The header drop sends one more, for a total of two.
    EXPECT_EQ(canvasUpdates, 2);
    // No drop or colour step so far raised an alert.
    EXPECT_TRUE(script.record.alerts.isEmpty());
    // Only when the snapshot directory variable is set. The header of the column's second section
    // is clicked once before the grab and once after.
    if (const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR"); !snapshots.isEmpty()) {
        auto* first = dynamic_cast<OVInspectorWithHeaderView*>(panel().containerView()->inspectorViews()[1]);
        QTest::mouseClick(first->header(), Qt::LeftButton, {}, QPoint(100, 20));
        window->window()->grab().save(QDir(QString::fromLocal8Bit(snapshots)).filePath("inspector-column-information-page.png"));
        QTest::mouseClick(first->header(), Qt::LeftButton, {}, QPoint(100, 20));
    }

    // Saved and opened again: the module gave the page's look back.
    saveAndWait();
    // Save copies both pictures into the project's images folder under their content names.
    EXPECT_TRUE(QFileInfo::exists(window->oneProject()->imagesPath() + "/" + beachName));
    EXPECT_TRUE(QFileInfo::exists(window->oneProject()->imagesPath() + "/" + roofName));
    ASSERT_TRUE(openAndStart(place));
    selectInfos();
    EXPECT_EQ(screen()->backgroundColor(), red);
    EXPECT_EQ(screen()->backgroundImageName(), beachName);
    EXPECT_EQ(band()->imageName(), roofName);
    // The reopened page draws the background picture again, not only its stored name.
    EXPECT_EQ(page().pixelColor(below), QColor(20, 90, 220));
    EXPECT_FALSE(header()->dropView()->image().isNull());
}

TEST_F(PageInspectorsTest, RefusedAndFailedDropsChangeNothingAndSaySo)
{
    newProject();
    selectInfos();
    OneProject* project = window->oneProject();
    // The alert a background drop must give for a file that is not a PNG picture.
    const QString mustBePNG = Localized("You must provide a PNG file.");

    // A picture the project already has under the dropped file's own name stays as it was.
    const QString own = picture("photo.png", QColor(250, 200, 0));
    // The project's own yellow photo.png, which the later drop of another file of that name must
    // leave unchanged.
    ASSERT_TRUE(project->copyAndAddImageWithSrc(own, "photo.png"));
    // A different file of the same name in another folder. Its bytes differ, so its content name
    // differs from the project's file.
    const QString other = QDir(dir.filePath("elsewhere")).filePath("photo.png");
    QDir().mkpath(QFileInfo(other).path());
    QImage(10, 10, QImage::Format_ARGB32).save(other);

    struct Drop {
        const char* what;
        QString path;
        bool header;
        QString alert; // empty: taken
    };
    // Ends in .png but holds text, so only reading its content can reject it.
    QFile text(dir.filePath("notes.png"));
    text.open(QIODevice::WriteOnly);
    text.write("not a picture");
    text.close();
    // Upper-case .PNG is taken. The text file is refused with a different alert on each well. The
    // file named like a project picture is taken under its own content name.
    const QList<Drop> drops = {
        {"upper-case extension", picture("shout.PNG", Qt::black), false, QString()},
        {"no picture at all", text.fileName(), false, mustBePNG},
        {"no picture on the header", text.fileName(), true, Localized("INSPECTOR_NOT_A_PICTURE")},
        {"same name as a project picture", other, false, QString()},
    };
    for (const Drop& drop : drops) {
        SCOPED_TRACE(drop.what);
        script.record.alerts.clear();
        const QString before = drop.header ? band()->imageName() : screen()->backgroundImageName();
        (drop.header ? header()->dropView() : background()->dropView())->performDragOperation({drop.path});
        const QString after = drop.header ? band()->imageName() : screen()->backgroundImageName();
        if (drop.alert.isEmpty()) {
            EXPECT_TRUE(script.record.alerts.isEmpty());
            // The expected name uses lower-case "png" even for shout.PNG.
            EXPECT_EQ(after, nameOf(drop.path, "png"));
        } else {
            ASSERT_EQ(script.record.alerts.size(), 1);
            EXPECT_EQ(script.record.alerts[0].first, drop.alert);
            EXPECT_EQ(after, before);
        }
    }
    // The yellow file is unchanged both on disk and in the project's image lookup, so the
    // same-name drop overwrote nothing.
    EXPECT_EQ(QImage(project->imagesPath() + "/photo.png").pixelColor(0, 0), QColor(250, 200, 0));
    EXPECT_EQ(project->imageWithName("photo.png").pixelColor(0, 0), QColor(250, 200, 0));

    // Restore default clears the name and keeps the file, without a canvas update.
    const QString kept = screen()->backgroundImageName();
    const int updates = canvasUpdates;
    // Restores the default background.
    background()->dropView()->deleteImage();
    EXPECT_TRUE(screen()->backgroundImageName().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(project->imagesPath() + "/" + kept));
    EXPECT_EQ(canvasUpdates, updates);

    // A picture that cannot be copied sets no name and tells the user.
    script.record.alerts.clear();
    // The images folder is replaced by a plain file of the same path, so copying a picture into it
    // must fail.
    const QString images = project->imagesPath();
    ASSERT_TRUE(QDir(images).removeRecursively());
    QFile blocker(images);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    header()->dropView()->performDragOperation({picture("sky.png", Qt::cyan)});
    EXPECT_TRUE(band()->imageName().isEmpty());
    ASSERT_EQ(script.record.alerts.size(), 1);
    // The alert names the dropped file by its file name.
    EXPECT_EQ(script.record.alerts[0].first, Localized("INSPECTOR_IMAGE_NOT_COPIED").arg("sky.png"));
    // Removes the blocking file at the images path.
    QFile::remove(images);
}

// A photograph whose file holds its pixels on their side, with the camera's
// turn in its EXIF, is upright wherever the header shows it: in the well and
// on both devices, before and after Save. A project never saved takes the
// file at once, a saved one at Save: both roads.
TEST_F(PageInspectorsTest, ATurnedPhotographIsUprightInTheHeaderWellAndOnBothDevices)
{
    // 120 wide and 60 high as stored; the orientation written asks a viewer to turn it a quarter,
    // which makes it 60×120.
    QImage sensor(120, 60, QImage::Format_RGB32); // landscape on the sensor, portrait once turned
    sensor.fill(Qt::blue);
    const QString photo = dir.filePath("phone.jpg");
    ASSERT_TRUE(writeTurnedJpeg(photo, sensor, 6));
    // Upright means a picture is present and is 60 wide by 120 high, the stored size with the
    // sides swapped.
    const auto portrait = [](const Image& image) { return !image.isNull() && image.pixelSize() == QSize(60, 120); };
    auto* toolbar = window->appDesignController()->displayToolbarController();
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved project" : "new project");
        if (saved)
            savedProject("Turned");
        else
            newProject();
        selectInfos();
        header()->dropView()->performDragOperation({photo});
        ASSERT_EQ(band()->imageName(), nameOf(photo, "jpg"));
        EXPECT_TRUE(portrait(header()->dropView()->image())) << "at the drop";
        // Redraws the well from the project, not from the picture held since the drop.
        header()->dropView()->refresh();
        EXPECT_TRUE(portrait(header()->dropView()->image())) << "drawn again";
        // Phone, tablet, then phone again, so switching back also rebuilds the band upright. Tags
        // 10 and 2 are the values this test gives for tablet and phone.
        for (const bool tablet : {false, true, false}) {
            SCOPED_TRACE(tablet ? "tablet" : "phone");
            toolbar->deviceViewDidSelectTag(nullptr, tablet ? 10 : 2);
            auto* shown = qobject_cast<iOSScreenHeaderView*>(band()->view());
            ASSERT_TRUE(shown);
            EXPECT_TRUE(portrait(shown->image()));
        }
        saveAndWait();
        // After Save the well is drawn again, from the file now held by the project.
        header()->dropView()->refresh();
        EXPECT_TRUE(portrait(header()->dropView()->image())) << "after Save";
        auto* shown = qobject_cast<iOSScreenHeaderView*>(band()->view());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(portrait(shown->image())) << "after Save";
    }
}

TEST_F(PageInspectorsTest, ThePopoverFollowsTheWellOpenedLast)
{
    newProject();
    selectInfos();
    if (const QByteArray snapshots = qgetenv("ORVALIS_SNAPSHOT_DIR"); !snapshots.isEmpty())
        panel().view()->grab().save(QDir(QString::fromLocal8Bit(snapshots)).filePath("inspector-column-empty-wells.png"));
    iOSSimpleView* first = screen();
    // A second background inspector, which becomes the shared controller because it was made last.
    InspectorBackgroundController other; // as the menu panel keeps one of its own
    auto page = std::make_unique<iOSSimpleView>();
    page->init();
    other.setItem(page.get());
    EXPECT_EQ(InspectorBackgroundController::sharedController(), &other) << "the one made last";

    ColorPopover* popover = ColorPopover::shared();
    // Green is set while the main inspector's well is open and blue after the other well is
    // opened. Each colour must reach only the page of the well that opened the popover.
    QTest::mouseClick(background()->colorButton(), Qt::LeftButton);
    popover->setColor(Qt::green);
    QTest::mouseClick(other.colorButton(), Qt::LeftButton);
    popover->setColor(Qt::blue);
    popover->hide();
    EXPECT_EQ(first->backgroundColor(), QColor(Qt::green));
    EXPECT_EQ(page->backgroundColor(), QColor(Qt::blue));

    // A page that is gone is not written to.
    page.reset();
    // The popover is bound again to the other inspector, with a callback that forwards the colour
    // to it.
    popover->showRelativeToWidget(other.colorButton(), Qt::red, &other, [&](const QColor& c) { other.colorChanged(c); });
    popover->setColor(Qt::yellow);
    popover->hide();
    // The inspector sees that its page is gone and reports no view.
    EXPECT_EQ(other.simpleView(), nullptr);
}

} // namespace
