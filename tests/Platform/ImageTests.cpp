#include "Platform/Image.h"
#include "Platform/ImageReading.h"
#include "Platform/Localized.h"
#include "Platform/MapTileSource.h"
#include "support/ClaimedBmp.h"
#include "support/PeakMemory.h"
#include "support/PngBytes.h"
#include "support/TurnedJpeg.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QColor at(const Image& image, int x, int y)
{
    return image.pixels().pixelColor(x, y);
}

// A small JPEG whose frame header claims the size: its pixels end long before.
QByteArray jpegClaiming(const QSize& size)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    filled(QSize(16, 16), Qt::gray).save(&buffer, "JPEG");
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    if (frame < 0)
        return {};
    // Marker, length, precision, then height and width, big-endian.
    jpeg[frame + 5] = char(size.height() >> 8), jpeg[frame + 6] = char(size.height() & 0xff);
    jpeg[frame + 7] = char(size.width() >> 8), jpeg[frame + 8] = char(size.width() & 0xff);
    return jpeg;
}

} // namespace

TEST(Image, PointSizeIsApartFromPixels)
{
    Image red(filled({4, 4}, Qt::red));
    EXPECT_EQ(red.size(), QSizeF(4, 4));
    red.setSize(QSizeF(2, 2));
    EXPECT_EQ(red.pixelSize(), QSize(4, 4)); // pixels untouched

    // Drawn at its point size: 2 x 2 points of a 4 x 4 canvas.
    const Image canvas = Image::render(QSizeF(4, 4), [&](QPainter& p) { red.drawAtPoint(p, QPointF(0, 0), QRectF()); });
    EXPECT_EQ(at(canvas, 1, 1), QColor(Qt::red));
    EXPECT_EQ(at(canvas, 2, 2).alpha(), 0);

    // A double-resolution picture on two pixels per point: every pixel kept.
    const Image sharp = Image::render(QSizeF(2, 2), [&](QPainter& p) { red.drawAtPoint(p, QPointF(0, 0), QRectF()); }, 2.0);
    EXPECT_EQ(sharp.pixelSize(), QSize(4, 4));
    EXPECT_EQ(at(sharp, 3, 3), QColor(Qt::red));
}

TEST(Image, DoubleResolutionFileDrawsAtHalfSize)
{
    QTemporaryDir dir;
    const QString retina = dir.filePath("icon@2x.png");
    const QString plain = dir.filePath("icon.png");
    ASSERT_TRUE(filled({40, 20}, Qt::blue).save(retina));
    ASSERT_TRUE(filled({40, 20}, Qt::blue).save(plain));
    EXPECT_EQ(Image::fromFile(retina).size(), QSizeF(20, 10));
    EXPECT_EQ(Image::fromFile(retina).pixelSize(), QSize(40, 20));
    EXPECT_EQ(Image::fromFile(plain).size(), QSizeF(40, 20));
    EXPECT_TRUE(Image::fromFile(dir.filePath("missing.png")).isNull());
    EXPECT_TRUE(Image::fromData("not a picture").isNull());
}

// A photograph taken with the phone upright: the file's pixels lie on their
// side, its EXIF says how to turn them. Every road that reads a picture file
// or its bytes (a download) gives it turned, in its turned shape (1:2 here),
// scaled or not.
TEST(Image, APhotographIsReadTurnedTheWayTheCameraWasHeld)
{
    QTemporaryDir dir;
    // As the sensor saw it: red on the left, blue on the right.
    QImage sensor(1600, 800, QImage::Format_RGB32);
    sensor.fill(Qt::blue);
    QPainter(&sensor).fillRect(0, 0, 800, 800, Qt::red);
    const auto readAtSize = [](const QString& path, const QSize& beforeTurn) {
        QImageReader reader(path);
        return Image(ImageReading::read(reader, beforeTurn));
    };
    const struct {
        int orientation;
        QColor top, bottom;
    } turns[] = {{6, Qt::red, Qt::blue}, {8, Qt::blue, Qt::red}};
    for (const auto& turn : turns) {
        const QString path = dir.filePath(QString("phone%1.jpg").arg(turn.orientation));
        ASSERT_TRUE(writeTurnedJpeg(path, sensor, turn.orientation));
        const struct {
            const char* road;
            Image image;
            QSize size;
        } roads[] = {
            {"whole", Image::fromFile(path), QSize(800, 1600)},
            {"from its bytes", Image::fromData(turnedJpeg(sensor, turn.orientation)), QSize(800, 1600)},
            {"fitted, smaller", ImageReading::fitted(path, QSize(200, 200)), QSize(100, 200)},
            {"fitted, as it is", ImageReading::fitted(path, QSize(4096, 4096)), QSize(800, 1600)},
            {"decoded to a size", readAtSize(path, QSize(200, 100)), QSize(100, 200)},
        };
        for (const auto& road : roads) {
            SCOPED_TRACE(testing::Message() << "orientation " << turn.orientation << ", " << road.road);
            ASSERT_EQ(road.image.pixelSize(), road.size);
            const QColor top = at(road.image, road.size.width() / 2, road.size.height() / 8);
            const QColor bottom = at(road.image, road.size.width() / 2, road.size.height() * 7 / 8);
            EXPECT_LT(qAbs(top.red() - turn.top.red()) + qAbs(top.blue() - turn.top.blue()), 24) << top.name().toStdString();
            EXPECT_LT(qAbs(bottom.red() - turn.bottom.red()) + qAbs(bottom.blue() - turn.bottom.blue()), 24) << bottom.name().toStdString();
        }
    }
}

// A photograph decoded to cover a box (a list row's) keeps the whole file's
// size in points, exactly: the decoded size is rounded to whole pixels, and
// a size made back from one side's ratio drew the picture out of proportion.
TEST(Image, APictureDecodedToCoverABoxKeepsItsWholeSize)
{
    QTemporaryDir dir;
    const struct {
        QSize file; // as the sensor saw it
        int orientation;
        QSize box;
        QSizeF points; // as it stands
    } cases[] = {
        {{4000, 3000}, 6, {320, 140}, {3000, 4000}},
        {{4000, 3000}, 0, {64, 64}, {4000, 3000}},
        {{700, 5000}, 0, {320, 140}, {700, 5000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file.width() << "x" << c.file.height() << " turned " << c.orientation);
        QImage sensor(c.file, QImage::Format_RGB32);
        sensor.fill(Qt::darkCyan);
        const QString path = dir.filePath(QString("photo%1x%2-%3.jpg").arg(c.file.width()).arg(c.file.height()).arg(c.orientation));
        ASSERT_TRUE(c.orientation ? writeTurnedJpeg(path, sensor, c.orientation) : sensor.save(path, "JPG"));
        const Image picture = Image::fromFile(path, c.box);
        ASSERT_FALSE(picture.isNull());
        EXPECT_LT(picture.pixelSize().width() * picture.pixelSize().height(), c.file.width() * c.file.height()) << "decoded smaller";
        EXPECT_GE(picture.pixelSize().width(), c.box.width());
        EXPECT_GE(picture.pixelSize().height(), c.box.height());
        EXPECT_EQ(picture.size().width(), c.points.width());
        EXPECT_EQ(picture.size().height(), c.points.height());
    }
}

// The image reader's allocation limit is one for the whole program: a map
// tile decoded once must not make a photograph of 6000 x 4000 (96 MB
// decoded) come out empty afterwards.
TEST(Image, APhotographDecodesWholeAfterAMapTile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpg");
    {
        QImage photo(6000, 4000, QImage::Format_RGB32);
        photo.fill(QColor(30, 160, 90));
        ASSERT_TRUE(photo.save(path, "JPEG", 90));
    }
    QString why;
    ASSERT_FALSE(MapTileSource::decode(pngOfColour(Qt::red, QSize(256, 256)), &why).isNull()) << why.toStdString();
    const Image photo = Image::fromFile(path);
    ASSERT_EQ(photo.pixelSize(), QSize(6000, 4000));
    EXPECT_LE(qAbs(at(photo, 3000, 2000).green() - 160), 4);
}

// A PNG of the most pixels read, 8192 x 4096 at one bit a pixel (128 MB
// once in 32 bits), fitted as a dropped picture is: it costs about the
// fitted picture (32 MB), not the file's own size.
TEST(Image, AHugePngIsFittedForTheCostOfItsFittedSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("poster.png");
    {
        QImage poster(8192, 4096, QImage::Format_Mono);
        poster.setColorTable({qRgb(200, 40, 30), qRgb(0, 0, 255)});
        poster.fill(0);
        ASSERT_TRUE(poster.save(path, "PNG"));
    }
    ASSERT_LT(QFileInfo(path).size(), 64 << 10);
    resetPeakMemory();
    const qint64 before = peakMemorySinceReset();
    const Image fitted = ImageReading::fitted(path, QSize(4096, 4096));
    const qint64 peak = peakMemorySinceReset();
    ASSERT_EQ(fitted.pixelSize(), QSize(4096, 2048));
    EXPECT_EQ(at(fitted, 2048, 1024), QColor(200, 40, 30));
    if (before > 0)
        EXPECT_LT(peak - before, qint64(80) << 20) << "MB taken: " << ((peak - before) >> 20);
}

// Every kind of PNG made smaller as it is read, row by row, draws as the
// image reader's whole decode scaled does: palette and grey depths,
// transparency, 16 bits; an interlaced one is decoded whole, as before.
TEST(Image, APngMadeSmallerDrawsAsItsWholeDecodeScaled)
{
    const struct {
        const char* name;
        PngKind kind;
    } kinds[] = {
        {"palette, 1 bit", {1, 3, QByteArray(1, 1), QByteArray("\x10\x20\x30\xc8\x28\x1e", 6)}},
        {"palette, tRNS", {8, 3, QByteArray(1, 0), QByteArray("\xc8\x28\x1e", 3), QByteArray(1, char(128))}},
        {"grey, 2 bits", {2, 0, QByteArray(1, 2)}},
        {"grey, 16 bits", {16, 0, QByteArray("\x60\x00", 2)}},
        {"grey and alpha", {8, 4, QByteArray("\x60\x80", 2)}},
        {"RGB, 16 bits", {16, 2, QByteArray("\xc8\x00\x28\x00\x1e\x00", 6)}},
        {"RGBA", {8, 6, QByteArray("\xc8\x28\x1e\x40", 4)}},
        {"RGB, interlaced", {8, 2, QByteArray("\xc8\x28\x1e", 3), {}, {}, true}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QByteArray file = solidPng(QSize(300, 200), kind.kind);
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        ASSERT_EQ(reader.size(), QSize(300, 200));
        const QImage shrunk = ImageReading::read(reader, QSize(60, 40));
        ASSERT_EQ(shrunk.size(), QSize(60, 40));
        const QColor expected = QImage::fromData(file).pixelColor(0, 0);
        const QColor got = shrunk.pixelColor(30, 20);
        for (const auto channel : {&QColor::red, &QColor::green, &QColor::blue, &QColor::alpha})
            EXPECT_LE(qAbs((got.*channel)() - (expected.*channel)()), 2) << got.name(QColor::HexArgb).toStdString()
                                                                          << " for " << expected.name(QColor::HexArgb).toStdString();
    }
    // Two colours and a transparent band: each shrunk pixel is the area it
    // covers, as the whole decode scaled smoothly gives it.
    QImage sheet(301, 203, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.fillRect(0, 0, 150, 150, QColor(200, 40, 30));
    painter.fillRect(150, 0, 151, 150, QColor(20, 60, 220));
    painter.end();
    for (const QImage::Format format : {QImage::Format_ARGB32, QImage::Format_Indexed8}) {
        SCOPED_TRACE(format);
        QByteArray file;
        QBuffer out(&file);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(sheet.convertToFormat(format).save(&out, "PNG"));
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage shrunk = ImageReading::read(reader, QSize(60, 40));
        const QImage expected = QImage::fromData(file).convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                    .scaled(60, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ASSERT_EQ(shrunk.size(), expected.size());
        int worst = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const QRgb a = shrunk.pixel(x, y), b = expected.pixel(x, y);
                worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)),
                                  qAbs(qAlpha(a) - qAlpha(b))});
            }
        EXPECT_LE(worst, 3);
    }
}

// A picture whose header claims more pixels than any well or row needs is
// refused by that header, at once and before a byte of its pixels is
// decoded, whether fitted into a well or read for a row's thumbnail, and the
// user is told why: one that cannot be made smaller as it is read (BMP,
// interlaced PNG), and PNGs of a few kilobytes that would take seconds to
// minutes row by row (one bit a pixel, 30 to 130 KB; 16 bits a channel, 8 MB).
TEST(Image, APictureTooLargeToReadIsRefusedByItsHeader)
{
    PngKind grey{1, 0, QByteArray(1, 1)};
    grey.interlaced = true;
    const struct {
        const char* name;
        QSize size;
        QByteArray file;
    } files[] = {
        {"BMP", {16000, 16000}, claimedBmp(QSize(16000, 16000))},
        {"interlaced PNG", {16000, 16000}, solidPng(QSize(16000, 16000), grey)},
        {"1-bit PNG", {16000, 16000}, blankPng(QSize(16000, 16000), 1, 0)},
        {"1-bit PNG", {23170, 23170}, blankPng(QSize(23170, 23170), 1, 0)},
        {"1-bit PNG", {32768, 32768}, blankPng(QSize(32768, 32768), 1, 0)},
        {"16-bit RGBA PNG", {32000, 32000}, blankPng(QSize(32000, 32000), 16, 6)},
        {"1-bit PNG just past the most", {8192, 4097}, blankPng(QSize(8192, 4097), 1, 0)},
        {"JPEG", {16384, 8193}, jpegClaiming(QSize(16384, 8193))},
    };
    QTemporaryDir dir;
    for (const auto& file : files) {
        SCOPED_TRACE(testing::Message() << file.name << " of " << file.size.width() << " x " << file.size.height());
        const QString path = dir.filePath(QString("poster.%1").arg(file.name[0] == 'B' ? "bmp" : file.name[0] == 'J' ? "jpg" : "png"));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(file.file);
        written.close();
        // A JPEG is not asked to be saved as one.
        const char* words = file.name[0] == 'J' ? "PICTURE_TOO_LARGE_JPEG" : "PICTURE_TOO_LARGE";
        const QString tooLarge = Localized(words).arg(file.size.width()).arg(file.size.height());
        QString why;
        resetPeakMemory();
        const qint64 before = peakMemorySinceReset();
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(ImageReading::fitted(path, QSize(4096, 4096), &why).isNull());
        EXPECT_EQ(why.toStdString(), tooLarge.toStdString());
        QImageReader reader(path);
        why.clear();
        EXPECT_TRUE(ImageReading::read(reader, reader.size().scaled(200, 160, Qt::KeepAspectRatio), ImageReading::usualLimitMB, &why).isNull());
        EXPECT_EQ(why.toStdString(), tooLarge.toStdString());
        // Reading a header takes milliseconds; its pixels, seconds.
        EXPECT_LT(clock.elapsed(), 500);
        if (before > 0)
            EXPECT_LT(peakMemorySinceReset() - before, qint64(16) << 20);
    }
}

// The largest pictures a camera or a scan gives still fit, a well's and a
// row's: a photograph of 12000 x 9000 (a JPEG, decoded smaller) and a scan of
// 6000 x 4000 (a PNG, read row by row).
TEST(Image, TheLargestPhotographsAndScansStillFit)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QSize size;
    } pictures[] = {{"photo.jpg", {12000, 9000}}, {"scan.png", {6000, 4000}}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QString path = dir.filePath(picture.name);
        {
            // Red on the left fading to blue on the right, as no solid colour compresses.
            QImage pixels(picture.size, QImage::Format_RGB888);
            QLinearGradient fade(0, 0, picture.size.width(), 0);
            fade.setColorAt(0, QColor(200, 40, 30));
            fade.setColorAt(1, QColor(20, 60, 220));
            QPainter painter(&pixels);
            painter.fillRect(pixels.rect(), fade);
            painter.end();
            ASSERT_TRUE(pixels.save(path, nullptr, 90));
        }
        const QSize well = picture.size.scaled(4096, 4096, Qt::KeepAspectRatio);
        const QSize row = picture.size.scaled(200, 160, Qt::KeepAspectRatio);
        QString why;
        const Image fitted = ImageReading::fitted(path, QSize(4096, 4096), &why);
        ASSERT_EQ(fitted.pixelSize(), well) << why.toStdString();
        QImageReader reader(path);
        const Image thumbnail(ImageReading::read(reader, row, ImageReading::usualLimitMB, &why));
        ASSERT_EQ(thumbnail.pixelSize(), row) << why.toStdString();
        for (const Image* image : {&fitted, &thumbnail}) {
            const QColor left = at(*image, 1, image->pixelSize().height() / 2);
            const QColor right = at(*image, image->pixelSize().width() - 2, image->pixelSize().height() / 2);
            EXPECT_LE(qAbs(left.red() - 200) + qAbs(left.blue() - 30), 16) << left.name().toStdString();
            EXPECT_LE(qAbs(right.red() - 20) + qAbs(right.blue() - 220), 16) << right.name().toStdString();
        }
    }
}

TEST(Image, CompositingOperations)
{
    const Image halfRed(filled({2, 2}, QColor(255, 0, 0, 128)));
    auto onto = [&](QColor background, Image::Composite op) {
        return Image::render(QSizeF(2, 2), [&](QPainter& p) {
            p.fillRect(QRectF(0, 0, 2, 2), background);
            halfRed.draw(p, QRectF(0, 0, 2, 2), QRectF(), op);
        });
    };
    // Copy replaces the pixels, alpha included.
    EXPECT_EQ(at(onto(Qt::blue, Image::Composite::Copy), 0, 0).alpha(), 128);
    // drawInRect is the copy.
    const Image copied = Image::render(QSizeF(2, 2), [&](QPainter& p) {
        p.fillRect(QRectF(0, 0, 2, 2), Qt::blue);
        halfRed.drawInRect(p, QRectF(0, 0, 2, 2));
    });
    EXPECT_EQ(at(copied, 1, 1).alpha(), 128);
    EXPECT_EQ(at(copied, 1, 1).blue(), 0);
    // Source-over blends onto the blue.
    const QColor over = at(onto(Qt::blue, Image::Composite::SourceOver), 0, 0);
    EXPECT_EQ(over.alpha(), 255);
    EXPECT_NEAR(over.red(), 128, 2);
    EXPECT_NEAR(over.blue(), 127, 2);
    // Source-atop keeps the destination's alpha: nothing lands on transparent pixels.
    EXPECT_EQ(at(onto(Qt::transparent, Image::Composite::SourceAtop), 0, 0).alpha(), 0);
    EXPECT_EQ(at(onto(Qt::blue, Image::Composite::SourceAtop), 0, 0).alpha(), 255);
}

TEST(Image, SourceRectangleAndCompositeToPoint)
{
    // Left half red, right half green; drawing the right half only.
    QImage pixels = filled({4, 2}, Qt::red);
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            pixels.setPixelColor(x, y, Qt::green);
    const Image image(pixels);
    const Image right = Image::render(QSizeF(2, 2), [&](QPainter& p) {
        image.drawAtPoint(p, QPointF(0, 0), QRectF(2, 0, 2, 2), Image::Composite::Copy);
    });
    EXPECT_EQ(at(right, 0, 0), QColor(Qt::green));

    // The bottom-left corner sits at the point in a top-left canvas.
    const Image placed = Image::render(QSizeF(10, 10), [&](QPainter& p) { image.compositeToPoint(p, QPointF(3, 8)); });
    EXPECT_EQ(at(placed, 3, 6), QColor(Qt::red));
    EXPECT_EQ(at(placed, 6, 7), QColor(Qt::green));
    EXPECT_EQ(at(placed, 3, 5).alpha(), 0);
    EXPECT_EQ(at(placed, 3, 8).alpha(), 0);
}

TEST(Image, OffscreenWidgetRendering)
{
    QWidget parent;
    parent.resize(20, 10);
    QWidget child(&parent);
    child.setGeometry(5, 0, 5, 5);
    child.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::red);
    child.setPalette(palette);

    const Image shot = Image::fromWidget(&parent);
    EXPECT_EQ(shot.size(), QSizeF(20, 10));
    EXPECT_EQ(at(shot, 0, 0).alpha(), 0); // no window background
    EXPECT_EQ(at(shot, 6, 1), QColor(Qt::red));

    const Image part = Image::fromWidget(&parent, QRectF(5, 0, 5, 5));
    EXPECT_EQ(part.size(), QSizeF(5, 5));
    EXPECT_EQ(at(part, 0, 0), QColor(Qt::red));

    const Image none = Image::fromWidget(nullptr);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.size(), QSizeF(0, 0));
}
