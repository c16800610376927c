#include "Platform/IconFont.h"
#include "Platform/Image.h"
#include "Publish/OVSetupWindow.h"
#include "Publish/PublishAppDoneController.h"
#include "Publish/PublishAppNotCompleteCellView.h"
#include "Publish/PublishButton.h"
#include "Publish/PublishDoneController.h"
#include "Publish/PublishTransferController.h"
#include "support/TestEventLoop.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

void snapshot(const Image& image, const QString& name)
{
    if (const QByteArray dir = qgetenv("ORVALIS_SNAPSHOT_DIR"); !dir.isEmpty())
        image.pixels().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Whether any pixel of the area is mostly of the colour's hue.
bool areaHas(const QImage& pixels, const QRect& area, const std::function<bool(QColor)>& test)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(pixels.pixelColor(x, y)))
                return true;
    return false;
}

bool greenish(QColor c) { return c.green() > 150 && c.red() < 100 && c.blue() < 100; }
bool reddish(QColor c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }
bool darkText(QColor c) { return c.red() < 180 && qAbs(c.red() - c.green()) < 10 && qAbs(c.green() - c.blue()) < 10; }

}

TEST(PublishCheckRow, IconAtTheLeftAndTitleCutToTheRoomLeft)
{
    ASSERT_TRUE(IconFont::isAvailable()) << "fonts-font-awesome is installed by tools/install-deps";
    struct Case {
        bool valid;
        QString title;
        std::function<bool(QColor)> iconColour;
    };
    const QString longTitle = "The splash screen for the tallest phones is missing and needs a picture";
    for (const Case& c : {Case{true, "App name", greenish}, Case{false, longTitle, reddish}}) {
        PublishAppNotCompleteCellView row(QRectF(0, 0, 300, 48));
        row.setTitle(c.title);
        row.setValid(c.valid);
        const Image picture = Image::fromWidget(&row);
        const QImage& pixels = picture.pixels();
        snapshot(picture, c.valid ? "publish-check-row-passed" : "publish-check-row-failed");

        EXPECT_EQ(pixels.pixelColor(2, 2), QColor(240, 240, 240));
        // The 24-point glyph sits from x 8, centred on the row.
        EXPECT_TRUE(areaHas(pixels, QRect(8, 12, 24, 24), c.iconColour));
        EXPECT_FALSE(areaHas(pixels, QRect(0, 0, 7, 48), c.iconColour));
        EXPECT_FALSE(areaHas(pixels, QRect(33, 0, 14, 48), c.iconColour));
        // Text from x 48 on; a long title stops within the row.
        EXPECT_TRUE(areaHas(pixels, QRect(48, 14, 20, 20), darkText));
        QFont font = row.font();
        font.setPixelSize(12);
        font.setBold(true);
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(row.shownTitle()), 300 - 48);
        EXPECT_EQ(row.shownTitle() == c.title, c.valid);
    }
}

TEST(PublishButtonLook, OrangeFaceDarkerWhilePressedWhiteTitle)
{
    PublishButton button("Publish");
    button.resize(120, 32);
    button.show();
    const QImage up = Image::fromWidget(&button).pixels();
    snapshot(Image(up), "publish-button");
    EXPECT_EQ(up.pixelColor(6, 16), QColor(249, 162, 40));
    EXPECT_TRUE(areaHas(up, QRect(30, 6, 60, 20), [](QColor c) { return c.red() > 250 && c.green() > 250 && c.blue() > 250; }));

    button.setDown(true);
    const QImage down = Image::fromWidget(&button).pixels();
    EXPECT_EQ(down.pixelColor(6, 16), QColor(169, 83, 23));
    button.setDown(false);
    EXPECT_EQ(Image::fromWidget(&button).pixels().pixelColor(6, 16), QColor(249, 162, 40));
}

TEST(PublishLastStages, ContinueReadsDoneAndThereIsNoWayBack)
{
    for (const bool appStore : {false, true}) {
        QWidget* last = appStore ? static_cast<QWidget*>(new PublishAppDoneController) : new PublishDoneController;
        QList<bool> endings;
        std::unique_ptr<OVSetupWindow> window(OVSetupWindow::create({new PublishStage("First"), last}, [&](bool finished) { endings << finished; }));
        window->setAnimates(false);
        window->show();
        window->next();
        EXPECT_EQ(window->nextButton()->text(), "Done");
        EXPECT_FALSE(window->backButton()->isEnabled());
        snapshot(Image::fromWidget(window.get()), appStore ? "publish-app-done" : "publish-done");
        window->nextButton()->click();
        EXPECT_EQ(endings, QList<bool>{true});
    }
}

TEST(PublishTransferLook, StatusLinesSpinnerAndStop)
{
    auto* stage = new PublishTransferController;
    std::unique_ptr<OVSetupWindow> window(OVSetupWindow::create({stage}, [](bool) {}));
    window->setAnimates(false);
    window->show();
    // The stage began a run of its own, which found no project: show a run under way instead.
    stage->errorMessage()->hide();
    stage->retryButton()->hide();
    stage->setUploadStatus("Uploading logo.png");
    stage->oTranfertStatus()->setText("12 KB/40 KB bytes transfered");
    stage->oUploadProgress()->show();
    stage->stopButton()->show();
    snapshot(Image::fromWidget(window.get()), "publish-transfer");
    EXPECT_FALSE(window->nextButton()->isEnabled());
    EXPECT_FALSE(window->backButton()->isEnabled());
    stage->setUploadStatus(QString());
    EXPECT_EQ(stage->oUploadStatus()->text(), "Uploading logo.png") << "no text keeps the status line";
    EXPECT_EQ(stage->oTranfertStatus()->text(), "");
}
