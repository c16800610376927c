#include "Platform/Image.h"
#include "Platform/ImageReading.h"
#include "support/TurnedJpeg.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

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
