#include "Canvas/WidgetDropZoneImage.h"

#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "support/ClaimedBmp.h"
#include "support/LargePhoto.h"
#include "support/TurnedJpeg.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QUrl>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Records what the well tells its owner.
struct Owner : WidgetDropZoneImageDelegate, WidgetDropZoneImageDataSource {
    bool checksFormat = false;
    bool formatAccepted = true;
    QStringList checked;
    QStringList taken;
    int wrongFormat = 0;
    int wrongSize = 0;
    int deleted = 0;
    Image picture;

    bool checkFileFormat(WidgetDropZoneImage*, const QString& filename) override
    {
        checked.append(filename);
        return !checksFormat || formatAccepted;
    }
    void fileFormatDoesNotMatch(WidgetDropZoneImage*) override { ++wrongFormat; }
    void sizeDoesNotMatch(WidgetDropZoneImage*) override { ++wrongSize; }
    void widgetDropZoneImage(WidgetDropZoneImage*, const QString& imagePath) override { taken.append(imagePath); }
    void deleteWidgetDropZone(WidgetDropZoneImage*) override { ++deleted; }
    Image imageWidgetDropZoneImage(WidgetDropZoneImage*) override { return picture; }
};

// The well has no delegate operations of its own: every optional one answered by default.
struct SilentOwner : WidgetDropZoneImageDelegate {
    QStringList taken;
    void widgetDropZoneImage(WidgetDropZoneImage*, const QString& imagePath) override { taken.append(imagePath); }
};

class DropWell : public ::testing::Test {
protected:
    QString picture(const QString& name, int w, int h, QColor colour = Qt::red)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        image.save(path, "PNG");
        return path;
    }
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }

    QTemporaryDir folder;
    Owner owner;
    WidgetDropZoneImage well{QRectF(0, 0, 200, 200)};

    void SetUp() override
    {
        well.setDelegate(&owner);
        well.setDataSource(&owner);
    }
};

void pressWell(QWidget& widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(50, 50);
    QMouseEvent event(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), button, button, modifiers);
    QApplication::sendEvent(&widget, &event);
}

QColor wellPixel(View& view, int x, int y)
{
    return view.snapshot().pixels().pixelColor(x, y);
}

// The level its writer gave the zlib stream of a PNG's first IDAT chunk
// (0 for the fastest or none, 2 for the usual); -1 when the file has none.
int zlibLevelOfPNG(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray png = file.readAll();
    for (qsizetype at = 8; at + 10 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT")
            return quint8(png[at + 9]) >> 6;
        at += 12 + qsizetype(length);
    }
    return -1;
}

} // namespace

TEST_F(DropWell, RequiredSize)
{
    const QString small = picture("icon.png", 512, 512);
    const QString large = picture("large.png", 1024, 1024);
    const QString retina = picture("icon@2x.png", 1024, 1024); // 512 points
    well.setRequiredWidth(512);
    well.setRequiredHeight(512);
    EXPECT_TRUE(well.performDragOperation({large}));
    EXPECT_EQ(owner.wrongSize, 1);
    EXPECT_TRUE(owner.taken.isEmpty());
    EXPECT_TRUE(well.performDragOperation({small}));
    EXPECT_TRUE(well.performDragOperation({retina}));
    EXPECT_EQ(owner.taken, QStringList({small, retina}));

    // -1 in either side: any size.
    well.setRequiredWidth(-1);
    well.setRequiredHeight(600);
    well.performDragOperation({large});
    EXPECT_EQ(owner.taken.last(), large);
    EXPECT_EQ(owner.wrongSize, 1);
}

TEST_F(DropWell, OnlyTheFirstFileOfADropCounts)
{
    const QString first = picture("a.png", 10, 10);
    const QString second = picture("b.png", 10, 10);
    const QString third = picture("c.png", 10, 10);

    // Real drag events, as the window system delivers them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second), QUrl::fromLocalFile(third)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&well, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&well, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(owner.taken, QStringList({first}));
    EXPECT_EQ(owner.checked, QStringList({first}));

    // Nothing to take: no file names, or an empty list.
    QMimeData text;
    text.setText("hello");
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&well, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_TRUE(well.performDragOperation({}));
    EXPECT_EQ(owner.taken.size(), 1);
    EXPECT_EQ(owner.wrongFormat + owner.wrongSize, 0);
}

TEST_F(DropWell, FilesThatAreNoPicturesAreRefusedAsAWrongFormat)
{
    const QString text = file("notes.txt", "not a picture");
    const QString disguised = file("photo.png", "\x89PNG\r\n\x1a\n broken");
    const QString empty = file("empty.jpg", "");
    for (const QString& path : {text, disguised, empty}) {
        SCOPED_TRACE(path.toStdString());
        for (qint32 side : {-1, 512}) {
            well.setRequiredWidth(side);
            well.setRequiredHeight(side);
            EXPECT_TRUE(well.performDragOperation({path}));
        }
    }
    EXPECT_EQ(owner.wrongFormat, 6);
    EXPECT_EQ(owner.wrongSize, 0);
    EXPECT_TRUE(owner.taken.isEmpty());
    // A file that cannot be read is no wrong format: the well itself says
    // why (in the log without a window), and the owner hears nothing.
    const int checks = int(owner.checked.size());
    for (const QString& path : {folder.filePath("missing.png"), folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        LogCapture log;
        EXPECT_TRUE(well.performDragOperation({path}));
        EXPECT_FALSE(log.lines().isEmpty());
    }
    EXPECT_EQ(owner.wrongFormat, 6);
    EXPECT_EQ(owner.checked.size(), checks);
    // Nor is a picture too large to read: the well says its size.
    {
        LogCapture log;
        EXPECT_TRUE(well.performDragOperation({file("poster.bmp", claimedBmp(QSize(16000, 16000)))}));
        EXPECT_TRUE(log.contains(Localized("PICTURE_TOO_LARGE").arg(16000).arg(16000))) << log.lines().join('\n').toStdString();
    }
    EXPECT_EQ(owner.wrongFormat, 6);
    EXPECT_TRUE(owner.taken.isEmpty());

    // A delegate without a format check takes every picture, never a non-picture.
    SilentOwner silent;
    well.setDelegate(&silent);
    well.setRequiredWidth(-1);
    well.performDragOperation({text});
    const QString bitmap = folder.filePath("old.bmp");
    QImage(4, 4, QImage::Format_RGB32).save(bitmap, "BMP");
    well.performDragOperation({bitmap});
    EXPECT_EQ(silent.taken, QStringList({bitmap}));
}

TEST_F(DropWell, TheOwnersFormatCheckComesFirst)
{
    const QString path = picture("icon.png", 30, 30);
    owner.checksFormat = true;
    owner.formatAccepted = false;
    well.setRequiredWidth(512);
    well.setRequiredHeight(512);
    well.performDragOperation({path});
    EXPECT_EQ(owner.wrongFormat, 1);
    EXPECT_EQ(owner.wrongSize, 0);
}

TEST_F(DropWell, AcceptedDropShowsTheOwnersNewPicture)
{
    owner.picture = Image(QImage(QSize(20, 20), QImage::Format_ARGB32));
    well.performDragOperation({picture("a.png", 10, 10)});
    EXPECT_EQ(well.image().size(), QSizeF(20, 20));
    well.setDataSource(nullptr);
    well.refresh();
    EXPECT_TRUE(well.image().isNull());
}

// A photograph far larger than the app needs, in a format that scales while
// decoding (JPEG) and one that does not (PNG): the owner is handed a copy
// fitted into 4096 pixels, of the same name and format, never the full file,
// and compressed as its format is (one colour takes a few bytes a row), a PNG
// at zlib's fastest level; a well that wants an exact size still says it is
// the wrong size.
TEST_F(DropWell, ALargePhotographIsHandedOverFitted)
{
    // A PNG is read row by row, every pixel of it: one as large as the
    // photograph would be refused.
    const struct {
        const char* name;
        QSize size;
        QByteArray format;
    } photos[] = {{"camera.jpg", largePhotoSize, "jpeg"}, {"scan.png", QSize(6000, 4500), "png"}};
    for (const auto& [name, size, format] : photos) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(name);
        ASSERT_TRUE(writeLargePhoto(path, QColor(40, 120, 200), size));
        QStringList handed;
        QSize handedSize;
        QColor handedColour;
        QByteArray handedFormat;
        qint64 handedBytes = -1;
        int handedLevel = -1;
        struct Taker : Owner {
            std::function<void(const QString&)> take;
            void widgetDropZoneImage(WidgetDropZoneImage*, const QString& imagePath) override { take(imagePath); }
        } taker;
        // The copy is read while the owner is told: it is gone after.
        taker.take = [&](const QString& imagePath) {
            handed << imagePath;
            handedBytes = QFileInfo(imagePath).size();
            handedLevel = zlibLevelOfPNG(imagePath);
            QImageReader reader(imagePath);
            handedFormat = reader.format();
            handedSize = reader.size();
            handedColour = reader.read().pixelColor(10, 10);
        };
        well.setDelegate(&taker);
        well.setRequiredWidth(-1);
        well.setRequiredHeight(-1);
        EXPECT_TRUE(well.performDragOperation({path}));
        ASSERT_EQ(handed.size(), 1);
        EXPECT_NE(handed[0], path);
        EXPECT_EQ(QFileInfo(handed[0]).fileName(), name);
        EXPECT_EQ(handedSize, QSize(4096, 3072));
        EXPECT_EQ(handedFormat, format);
        EXPECT_LT(handedBytes, 4096 * 3072 / 10) << "written uncompressed";
        // The drop waits for the write: a photograph's copy at the usual
        // level takes several times as long as at the fastest.
        if (format == "png")
            EXPECT_EQ(handedLevel, 0) << "not written at zlib's fastest level";
        EXPECT_LE(qAbs(handedColour.blue() - 200), 4);
        EXPECT_FALSE(QFileInfo::exists(handed[0])) << "the fitted copy is not left behind";
        EXPECT_EQ(taker.wrongFormat, 0);

        well.setRequiredWidth(1024);
        well.setRequiredHeight(1024);
        well.performDragOperation({path});
        EXPECT_EQ(handed.size(), 1);
        EXPECT_EQ(taker.wrongSize, 1);
        QFile::remove(path);
    }
    // A picture the app can use as it is is handed over as it is.
    const QString small = picture("small.png", 300, 200);
    well.setDelegate(&owner);
    well.setRequiredWidth(-1);
    well.setRequiredHeight(-1);
    well.performDragOperation({small});
    EXPECT_EQ(owner.taken, QStringList({small}));
}

// A photograph taken with the phone upright, its pixels on their side in the
// file: the well measures it as shown, and one too large is handed over
// fitted in its shown shape, the right way up.
TEST_F(DropWell, APhotographTakenUprightKeepsItsShape)
{
    struct Taker : Owner {
        QSize size;
        QColor top, bottom;
        void widgetDropZoneImage(WidgetDropZoneImage*, const QString& imagePath) override
        {
            taken << imagePath;
            QImageReader reader(imagePath);
            reader.setAutoTransform(true);
            const QImage read = reader.read();
            size = read.size();
            top = read.pixelColor(read.width() / 2, read.height() / 8);
            bottom = read.pixelColor(read.width() / 2, read.height() * 7 / 8);
        }
    } taker;
    well.setDelegate(&taker);
    const auto sensor = [](QSize size) {
        // Red on the left, blue on the right, as the sensor saw it.
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(Qt::blue);
        QPainter(&pixels).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
        return pixels;
    };
    const struct {
        int orientation;
        QSize sensor;
        QSize handed;
        bool red; // red on top once turned
    } photos[] = {{6, {1600, 800}, {800, 1600}, true}, {8, {1600, 800}, {800, 1600}, false},
                  {6, {4800, 2400}, {2048, 4096}, true}, {8, {4800, 2400}, {2048, 4096}, false}};
    for (const auto& photo : photos) {
        SCOPED_TRACE(testing::Message() << "orientation " << photo.orientation << ", " << photo.sensor.width() << " wide");
        const QString path = file(QString("phone%1x%2.jpg").arg(photo.orientation).arg(photo.sensor.width()),
                                  turnedJpeg(sensor(photo.sensor), photo.orientation));
        taker.taken.clear();
        // A well that wants the sensor's shape refuses it; one that wants the shown shape takes it.
        well.setRequiredWidth(photo.sensor.width());
        well.setRequiredHeight(photo.sensor.height());
        well.performDragOperation({path});
        EXPECT_EQ(taker.wrongSize, 1);
        taker.wrongSize = 0;
        well.setRequiredWidth(photo.sensor.height());
        well.setRequiredHeight(photo.sensor.width());
        well.performDragOperation({path});
        EXPECT_EQ(taker.wrongSize, 0);
        well.setRequiredWidth(-1);
        well.setRequiredHeight(-1);
        taker.taken.clear();
        well.performDragOperation({path});
        ASSERT_EQ(taker.taken.size(), 1);
        EXPECT_EQ(taker.size, photo.handed);
        const QColor top = photo.red ? QColor(Qt::red) : QColor(Qt::blue);
        const QColor bottom = photo.red ? QColor(Qt::blue) : QColor(Qt::red);
        EXPECT_LT(qAbs(taker.top.red() - top.red()) + qAbs(taker.top.blue() - top.blue()), 24) << taker.top.name().toStdString();
        EXPECT_LT(qAbs(taker.bottom.red() - bottom.red()) + qAbs(taker.bottom.blue() - bottom.blue()), 24) << taker.bottom.name().toStdString();
    }
}

TEST_F(DropWell, RestoreDefaultMenu)
{
    well.show();
    well.setImageName("icon.png");
    well.setImage(Image(QImage(QSize(20, 20), QImage::Format_ARGB32)));

    // A plain click does nothing.
    pressWell(well, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    for (auto [button, modifiers] : {std::pair{Qt::RightButton, Qt::NoModifier},
                                     std::pair{Qt::LeftButton, Qt::ControlModifier}}) {
        pressWell(well, button, modifiers);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), "Restore default");
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions().first()->text(), "Restore default");
        EXPECT_TRUE(menu->actions().first()->shortcut().isEmpty());
        menu->actions().first()->trigger();
        menu->close();
    }
    EXPECT_EQ(owner.deleted, 2);
    EXPECT_TRUE(well.imageName().isNull());
    // The picture stays until the owner refreshes the well.
    EXPECT_FALSE(well.image().isNull());
}

TEST(DropWellDrawing, PicturesAreFittedAndCentredFromTheirLowerLeftCorner)
{
    // 100 x 50 in 200 x 200: drawn 200 x 100 at (0, 50) (y up).
    WidgetDropZoneImage wide(QRectF(0, 0, 200, 200));
    QImage blue(100, 50, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    wide.setImage(Image(blue));
    EXPECT_EQ(wellPixel(wide, 100, 49), QColor(240, 240, 240));
    EXPECT_EQ(wellPixel(wide, 100, 50), QColor(Qt::blue));
    EXPECT_EQ(wellPixel(wide, 199, 149), QColor(Qt::blue));
    EXPECT_EQ(wellPixel(wide, 100, 150), QColor(240, 240, 240));
    // The fitted picture is kept between drawings, never past a new picture or a new size.
    QImage red(100, 50, QImage::Format_ARGB32);
    red.fill(Qt::red);
    wide.setImage(Image(red));
    EXPECT_EQ(wellPixel(wide, 100, 100), QColor(Qt::red));
    wide.setFrame(QRectF(0, 0, 100, 100));
    EXPECT_EQ(wellPixel(wide, 50, 24), QColor(240, 240, 240));
    EXPECT_EQ(wellPixel(wide, 50, 25), QColor(Qt::red));
    EXPECT_EQ(wellPixel(wide, 99, 74), QColor(Qt::red));
    EXPECT_EQ(wellPixel(wide, 50, 75), QColor(240, 240, 240));

    // 50 x 100 in 100 x 100: as tall as the well and narrower, it is drawn
    // whole at its own size, centred across.
    WidgetDropZoneImage tall(QRectF(0, 0, 100, 100));
    QImage bands(50, 100, QImage::Format_ARGB32);
    bands.fill(Qt::red);
    QPainter(&bands).fillRect(0, 25, 50, 25, Qt::blue);
    QPainter(&bands).fillRect(0, 50, 50, 25, Qt::green);
    tall.setImage(Image(bands));
    EXPECT_EQ(wellPixel(tall, 24, 50), QColor(240, 240, 240));
    EXPECT_EQ(wellPixel(tall, 75, 50), QColor(240, 240, 240));
    EXPECT_EQ(wellPixel(tall, 50, 12), QColor(Qt::red));
    EXPECT_EQ(wellPixel(tall, 50, 37), QColor(Qt::blue));
    EXPECT_EQ(wellPixel(tall, 50, 62), QColor(Qt::green));
    EXPECT_EQ(wellPixel(tall, 50, 87), QColor(Qt::red));
}

TEST(DropWellDrawing, EmptyWell)
{
    WidgetDropZoneImage well(QRectF(0, 0, 200, 160));
    well.setShowImage(0);
    well.setTitle("Drop");
    const QImage pixels = well.snapshot().pixels();
    EXPECT_EQ(pixels.pixelColor(0, 0), QColor(240, 240, 240));       // background outside the frame
    EXPECT_EQ(pixels.pixelColor(30, 30), QColor(250, 250, 250));     // inside the frame
    // The dashed border along the top edge: painted and blank runs.
    int painted = 0;
    for (int x = 20; x < 180; ++x)
        painted += pixels.pixelColor(x, 2).red() < 220;
    EXPECT_GT(painted, 60);
    EXPECT_LT(painted, 140);
    // Only the caption, in the middle; no glyph above it.
    auto inked = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 10; x < 190; ++x)
                count += pixels.pixelColor(x, y) != QColor(250, 250, 250);
        return count;
    };
    EXPECT_GT(inked(70, 90), 0);
    EXPECT_EQ(inked(10, 60), 0);

    well.setShowImage(1);
    const QImage withGlyph = well.snapshot().pixels();
    int glyph = 0;
    for (int y = 10; y < 100; ++y)
        for (int x = 60; x < 140; ++x)
            glyph += withGlyph.pixelColor(x, y) != QColor(250, 250, 250);
    EXPECT_GT(glyph, 100);
}

TEST(DropWellDrawing, CaptionWiderThanTheWellIsDrawnSmallerInsideIt)
{
    WidgetDropZoneImage well(QRectF(0, 0, 120, 100));
    well.setShowImage(0);
    well.setFontSize(24);
    well.setTitle("Drop your icon here");
    const QImage pixels = well.snapshot().pixels();
    int inkNearEdges = 0;
    int inkInMiddle = 0;
    for (int y = 30; y < 70; ++y) {
        for (int x : {5, 6, 113, 114})
            inkNearEdges += pixels.pixelColor(x, y) != QColor(250, 250, 250);
        for (int x = 20; x < 100; ++x)
            inkInMiddle += pixels.pixelColor(x, y) != QColor(250, 250, 250);
    }
    EXPECT_EQ(inkNearEdges, 0);
    EXPECT_GT(inkInMiddle, 50);
}
