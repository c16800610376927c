// The listing's screenshots: fetched from the service into the project,
// replaced by dropped pictures that go to the screenshot account over SFTP
// (the loopback sshd), and the slots' drawing.
#include "AppStoreProductFixture.h"

#include "Platform/SftpConnection.h"
#include "Publish/CustomAppStoreImageView.h"
#include "support/OutsideServicesFixture.h"
#include "support/PngBytes.h"
#include "support/ReadFile.h"
#include "support/SshTestServer.h"
#include "support/WriteFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTabBar>

namespace {

QByteArray pngBytes(int width, int height, QColor colour = Qt::red)
{
    return pngOfColour(colour, QSize(width, height));
}

class AppStoreScreenshotsTest : public AppStoreProductTest {
protected:
    SshTestServer* ssh = nullptr;
    std::unique_ptr<OutsideServicesFixture> services;
    QString save; // the language's remote folder, as the client names it
    QStringList prompts;

    void SetUp() override
    {
        AppStoreProductTest::SetUp();
        ssh = SshTestServer::shared();
        if (ssh) {
            QFile::remove(SftpConnection::defaultKnownHostsFile());
            services = std::make_unique<OutsideServicesFixture>(QVariantMap{
                {"Screenshots", QVariantMap{{"Host", "127.0.0.1"}, {"Port", QString::number(ssh->port())},
                                            {"User", ssh->userName()}, {"KeyFile", ssh->clientKeyFile()}}}});
            save = QDir(ssh->remoteRoot()).filePath(QString("lang-%1/").arg(++runs));
        }
        page->setHostKeyPrompt([this](const SftpConnection::HostKey& key, std::function<void(bool)> answer) {
            prompts << key.fingerprint;
            answer(true);
        });
        QVariantMap english = englishTexts();
        english.insert("screenshots_type1", "one.png");
        english.insert("screenshots_type2", "a.png,b.png");
        english.insert("screenshots_type3", "../evil.png,ok.png");
        english.insert("screenshots_type4", "s0.png,s1.png,s2.png,s3.png,s4.png,s5.png");
        english.insert("screenshot_path_read", web.url("/shots/read").toString());
        english.insert("screenshot_path_save", save);
        service.addRecord(11, english);
        for (const char* path : {"/shots/read/1/one.png", "/shots/read/2/a.png", "/shots/read/3/ok.png",
                                 "/shots/read/4/s0.png", "/shots/read/4/s1.png", "/shots/read/4/s2.png",
                                 "/shots/read/4/s3.png", "/shots/read/4/s4.png", "/shots/read/4/s5.png"})
            web.route("GET", path, Answer::text(pngBytes(4, 6), 200, "image/png"));
        web.route("GET", "/shots/read/2/b.png", Answer::text("gone", 404));
    }

    QString screenshotFile(int deviceType, const QString& name) const
    {
        return QDir(main->oneProject()->screenshotsPathForDeviceType(deviceType)).filePath(name);
    }

    QStringList screenshotRequests() const
    {
        QStringList list;
        for (const QString& path : paths())
            if (path.startsWith("/shots/"))
                list << path.mid(12);
        return list;
    }

    // A picture dropped on a slot of the type shown.
    void drop(int slot, const QString& path)
    {
        page->oImagesView()->pageViews().at(slot)->performDragOperation({path});
    }

    QString pictureFile(const QString& name, int width, int height)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(width, height, QColor(20, 120, 200)));
        return path;
    }

    static inline int runs = 0;
    using Answer = LocalHttpServer::Answer;
};

}

TEST_F(AppStoreScreenshotsTest, ALanguagesScreenshotsLandInItsFoldersInQueueOrder)
{
    signIn();
    // Type by type, slot by slot; the sixth name and a name that climbs out of its folder are never fetched.
    EXPECT_EQ(screenshotRequests(), (QStringList{"1/one.png", "2/a.png", "2/b.png", "3/ok.png", "4/s0.png", "4/s1.png",
                                                 "4/s2.png", "4/s3.png", "4/s4.png"}));
    EXPECT_EQ(fileContent(screenshotFile(1, "one.png")), pngBytes(4, 6));
    // The language and its upload folder are known: the slots take pictures.
    EXPECT_TRUE(page->oImagesView()->isEnabled());
    EXPECT_TRUE(page->oScreenshotsNote()->isHidden());
    EXPECT_EQ(fileContent(screenshotFile(4, "s4.png")), pngBytes(4, 6));
    EXPECT_FALSE(QFile::exists(screenshotFile(4, "s5.png")));
    EXPECT_FALSE(QFile::exists(screenshotFile(2, "b.png"))) << "a failed download writes nothing";
    EXPECT_FALSE(QFile::exists(main->oneProject()->screenshotsPath() + "/evil.png"));

    const QVariant empty = QVariant::fromValue(nullptr);
    EXPECT_EQ(page->screenshotsOfType(2), (QVariantList{"a.png", "b.png", empty, empty, empty}));
    EXPECT_EQ(page->screenshotsOfType(3), (QVariantList{"../evil.png", "ok.png", empty, empty, empty}));
    EXPECT_EQ(page->screenshotsOfType(4), (QVariantList{"s0.png", "s1.png", "s2.png", "s3.png", "s4.png"}));
    EXPECT_EQ(page->screenshotsOfType(5), (QVariantList(5, empty)));
    EXPECT_TRUE(page->screenshotsToDownload().isEmpty());

    // The slots show what arrived: type 1's first, nothing for a failed or a refused name.
    EXPECT_FALSE(page->oImagesView()->pageViews().at(0)->image().isNull());
    EXPECT_TRUE(page->oImagesView()->pageViews().at(1)->image().isNull());
    page->oSegmentDevices()->setCurrentIndex(2);
    EXPECT_TRUE(page->oImagesView()->pageViews().at(0)->image().isNull());
    EXPECT_FALSE(page->oImagesView()->pageViews().at(1)->image().isNull());
    // Type 6 has no list: five empty slots.
    page->oSegmentDevices()->setCurrentIndex(5);
    EXPECT_EQ(page->currentDeviceType(), 6);
    for (WidgetDropZoneImage* slot : page->oImagesView()->pageViews())
        EXPECT_TRUE(slot->image().isNull());
}

TEST_F(AppStoreScreenshotsTest, ADroppedScreenshotIsCopiedUploadedAndItsListsSent)
{
    if (!ssh)
        GTEST_SKIP() << "no sshd installed";
    signIn();
    // Texts saved first must not be sent back as they were loaded.
    page->oVersionDescription()->setPlainText("Saved text");
    page->updateLanguage();
    ASSERT_TRUE(settled());

    page->oSegmentDevices()->setCurrentIndex(3);
    EXPECT_EQ(page->currentWidth(), 1242);
    EXPECT_EQ(page->currentHeight(), 2208);
    // A PNG says so in any case.
    const QString picture = pictureFile("Drop.PNG", 1242, 2208);
    web.clearRequests();
    drop(3, picture);
    EXPECT_EQ(page->overlayStatus(), Localized("Uploading"));
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("/rest/modifylanguage").isEmpty(); }, 20000)) << alerts.join("\n").toStdString();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("\n").toStdString();

    EXPECT_EQ(fileContent(screenshotFile(4, "screenshot_3.png")), fileContent(picture));
    EXPECT_EQ(fileContent(ssh->localPathOf(save + "4/screenshot_3.png")), fileContent(picture));
    const LocalHttpServer::Request update = requestsTo("/rest/modifylanguage").first();
    EXPECT_EQ(update.queryValue("screenshots_type1"), "one.png");
    EXPECT_EQ(update.queryValue("screenshots_type2"), "a.png,b.png");
    EXPECT_EQ(update.queryValue("screenshots_type3"), "../evil.png,ok.png");
    EXPECT_EQ(update.queryValue("screenshots_type4"), "s0.png,s1.png,s2.png,screenshot_3.png,s4.png");
    EXPECT_EQ(update.queryValue("screenshots_type5"), "");
    EXPECT_EQ(update.queryValue("description"), "Saved text");
    EXPECT_EQ(update.queryValue("id_version_language"), "11");
    EXPECT_FALSE(page->oImagesView()->pageViews().at(3)->image().isNull());
    EXPECT_EQ(prompts.size(), 1);

    // The folders are made on a connection's first upload only: without the
    // device folder the next upload fails, says so, and the drop after opens
    // a new connection that makes them again.
    ASSERT_TRUE(QDir(ssh->localPathOf(save + "4")).removeRecursively());
    drop(0, picture);
    ASSERT_TRUE(waitUntil([&] { return !alerts.isEmpty(); }, 20000));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(alerts.first().startsWith(Localized("An error occured") + " | ")) << alerts.first().toStdString();
    EXPECT_EQ(requestsTo("/rest/modifylanguage").size(), 1) << "nothing is recorded for a failed upload";
    alerts.clear();
    drop(1, picture);
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/rest/modifylanguage").size() == 2; }, 20000)) << alerts.join("\n").toStdString();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join("\n").toStdString();
    EXPECT_EQ(fileContent(ssh->localPathOf(save + "4/screenshot_1.png")), fileContent(picture));
    EXPECT_EQ(requestsTo("/rest/modifylanguage").last().queryValue("screenshots_type4"),
              "s0.png,screenshot_1.png,s2.png,screenshot_3.png,s4.png")
        << "the rebuild after the failure reloaded the language's lists";
}

TEST_F(AppStoreScreenshotsTest, SlotsTakeNoPictureUntilTheLanguageAndItsUploadFolderAreKnown)
{
    const QString picture = pictureFile("shot.png", 640, 960);
    const auto refusedDrop = [&](const QString& reason) {
        EXPECT_FALSE(page->oImagesView()->isEnabled()) << "the slots take no drop";
        EXPECT_FALSE(page->oScreenshotsNote()->isHidden());
        EXPECT_EQ(page->oScreenshotsNote()->text(), reason);
        // A drop that gets through anyway is refused with the same reason.
        alerts.clear();
        web.clearRequests();
        drop(0, picture);
        EXPECT_EQ(alerts, QStringList{Localized("An error occured") + " | " + reason});
        EXPECT_FALSE(QFile::exists(screenshotFile(1, "screenshot_0.png")));
        EXPECT_TRUE(page->overlayStatus().isNull());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(requestsTo("/rest/modifylanguage").isEmpty());
    };

    // No language record yet.
    {
        SCOPED_TRACE("before any language");
        refusedDrop(Localized("APPSTORE_SCREENSHOTS_NO_LANGUAGE"));
    }

    // A record whose upload folder the service left out.
    QVariantMap english = service.record(11);
    english.remove("screenshot_path_save");
    service.addRecord(11, english);
    alerts.clear();
    signIn();
    {
        SCOPED_TRACE("no upload folder");
        refusedDrop(Localized("APPSTORE_SCREENSHOTS_NO_FOLDER"));
        page->oImagesView()->pageViews().at(0)->deleteImage();
        EXPECT_EQ(page->screenshotsOfType(1).first(), "one.png") << "no restore either";
    }

}

TEST_F(AppStoreScreenshotsTest, WrongFilesAreRefusedWithTheirAlertAndNothingSent)
{
    signIn();
    struct Case {
        const char* name;
        int segment;
        QString file;
        QSize size;
        QString alert;
    };
    const QString sizeTitle = Localized("Image size doest not match!");
    const Case cases[] = {
        {"no picture", 0, "notes.png", {}, Localized("You must provide a PNG file.") + " | "},
        {"too small for type 2", 1, "small.png", {640, 960}, sizeTitle + " | Your image size must be 640 x 1136"},
        {"too small for type 6", 5, "small.png", {640, 960}, sizeTitle + " | Your image size must be 2048 x 2732"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clear();
        web.clearRequests();
        page->oSegmentDevices()->setCurrentIndex(c.segment);
        const QString path = c.size.isValid() ? pictureFile(c.file, c.size.width(), c.size.height()) : folder.filePath(c.file);
        if (!c.size.isValid())
            writeFile(path, "not a picture");
        drop(2, path);
        EXPECT_EQ(alerts, QStringList{c.alert});
        EXPECT_FALSE(QFile::exists(screenshotFile(c.segment + 1, "screenshot_2.png")));
        EXPECT_TRUE(page->overlayStatus().isNull());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(web.requests().isEmpty());
    }
}

TEST_F(AppStoreScreenshotsTest, RestoreDefaultEmptiesTheSlotAndSendsTheLists)
{
    signIn();
    page->oSegmentDevices()->setCurrentIndex(1);
    web.clearRequests();
    page->oImagesView()->pageViews().at(0)->deleteImage();
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("/rest/modifylanguage").isEmpty(); }));
    ASSERT_TRUE(settled());
    const QVariant empty = QVariant::fromValue(nullptr);
    EXPECT_EQ(page->screenshotsOfType(2), (QVariantList{empty, "b.png", empty, empty, empty}));
    EXPECT_EQ(requestsTo("/rest/modifylanguage").first().queryValue("screenshots_type2"), "b.png");
    EXPECT_TRUE(page->oImagesView()->pageViews().at(0)->image().isNull());
}

TEST_F(AppStoreScreenshotsTest, SlotsStandSideBySideAndWrapAtTheWidth)
{
    struct Case {
        qreal width;
        QList<QPointF> origins;
    };
    const Case cases[] = {
        {920, {{20, 20}, {200, 20}, {380, 20}, {560, 20}, {740, 20}}},
        {919, {{20, 20}, {200, 20}, {380, 20}, {560, 20}, {20, 300}}},
        {400, {{20, 20}, {200, 20}, {20, 300}, {200, 300}, {20, 580}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CustomAppStoreImages view(QRectF(0, 0, c.width, CustomAppStoreImages::heightForWidth(c.width)));
        QList<QPointF> origins;
        for (WidgetDropZoneImage* slot : view.pageViews()) {
            origins << slot->frame().topLeft();
            EXPECT_EQ(slot->frame().size(), QSizeF(160, 260));
        }
        EXPECT_EQ(origins, c.origins);
        EXPECT_EQ(view.frame().height(), c.origins.last().y() + 280);
        const QImage picture = view.snapshot().pixels().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.pixelColor(10, 10), QColor(Qt::white));
    }

    // The page as the user sees it, with a language's screenshots.
    signIn();
    snapshot(page->view(), "appstore-screenshots.png");
}

TEST(CustomAppStoreImageView, DrawsThePictureInWhiteCentredAndEightPointsBelowTheTop)
{
    CustomAppStoreImageView view(QRectF(0, 0, 300, 400));
    view.setBackgroundColor(QColor(30, 40, 50));
    QImage shape(16, 24, QImage::Format_ARGB32);
    shape.fill(QColor(200, 0, 0));
    view.setImage(Image(shape));
    const QImage picture = view.snapshot().pixels().convertToFormat(QImage::Format_RGB32);
    // The picture covers (70, 8) to (230, 248); the background is around it.
    const QColor white(Qt::white);
    const QColor background(30, 40, 50);
    struct Probe {
        int x, y;
        QColor colour;
    };
    const Probe probes[] = {{71, 9, white}, {228, 246, white}, {150, 128, white}, {150, 5, background},
                            {68, 128, background}, {232, 128, background}, {150, 251, background}};
    for (const Probe& p : probes)
        EXPECT_EQ(picture.pixelColor(p.x, p.y), p.colour) << p.x << "," << p.y;
}
