#include "Extensions/ImageExtensions.h"

#include <QDir>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

Image solid(QSize size, QColor color)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(color);
    return Image(pixels);
}

// Noise does not compress, so JPEG sizes grow with the pixel count.
Image noise(QSize size)
{
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            pixels.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    return Image(pixels);
}

} // namespace

TEST(ImageExtensions, ScalingModes)
{
    const Image wide = solid({400, 200}, Qt::red);
    // Width 200 keeps the aspect: the height is W x h / w.
    EXPECT_EQ(ImageExtensions::imageByScalingToFillWidth(wide, 200).size(), QSizeF(200, 100));
    EXPECT_EQ(ImageExtensions::imageByScalingToFillWidth(solid({300, 300}, Qt::red), 200).size(), QSizeF(200, 200));
    EXPECT_EQ(ImageExtensions::imageByScalingToFillWidth(wide, 200).pixelSize(), QSize(400, 200)); // pixels kept

    EXPECT_EQ(ImageExtensions::imageByScalingToFillToSize(wide, QSizeF(10, 90)).size(), QSizeF(10, 90));
    EXPECT_EQ(ImageExtensions::imageByScalingProportionallyToFitSize(wide, QSizeF(100, 100)).size(), QSizeF(100, 50));
    // A zero side becomes 1.
    EXPECT_EQ(ImageExtensions::imageByScalingProportionallyToFitSize(solid({1000, 1}, Qt::red), QSizeF(100, 100)).size(), QSizeF(100, 1));
    EXPECT_EQ(ImageExtensions::imageByScalingProportionallyToFitSize(solid({1000, 1}, Qt::red), QSizeF(100, 0.5)).size(), QSizeF(100, 1));
}

TEST(ImageExtensions, FillCropSourceRectangles)
{
    struct Row {
        QSizeF image, target, scaled;
        QRectF source;
    };
    const Row rows[] = {
        {{400, 200}, {100, 100}, {200, 100}, {50, 0, 100, 100}},
        {{300, 50}, {200, 100}, {600, 100}, {200, 0, 200, 100}}, // first rule
        {{100, 50}, {200, 200}, {400, 200}, {100, 0, 200, 200}},
        {{100, 300}, {100, 100}, {100, 300}, {0, 100, 100, 100}},
        {{333, 100}, {200, 150}, {499.5, 150}, {149.75, 0, 200, 150}}, // untruncated first rule
    };
    for (const Row& row : rows) {
        const ImageExtensions::FillCrop crop = ImageExtensions::proportionalFillCrop(row.image, row.target);
        EXPECT_EQ(crop.scaledSize, row.scaled) << row.image.width() << "x" << row.image.height();
        EXPECT_EQ(crop.source, row.source) << row.image.width() << "x" << row.image.height();
    }

    // The drawn picture: left third red, middle third green, right third blue,
    // filled into a square shows the middle.
    QImage pixels(300, 100, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::green);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (x < 100 || x >= 200)
                pixels.setPixelColor(x, y, x < 100 ? Qt::red : Qt::blue);
    const Image square = ImageExtensions::imageByScalingProportionallyToFillSize(Image(pixels), QSizeF(50, 50));
    EXPECT_EQ(square.pixelSize(), QSize(50, 50));
    EXPECT_EQ(square.pixels().pixelColor(2, 25), QColor(Qt::green));
    EXPECT_EQ(square.pixels().pixelColor(47, 25), QColor(Qt::green));
}

TEST(ImageExtensions, TintKeepsTransparency)
{
    QImage pixels(4, 2, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    pixels.setPixelColor(0, 0, Qt::white);
    pixels.setPixelColor(1, 0, QColor(0, 0, 0, 128));
    const Image tinted = ImageExtensions::blendImageWithColor(Image(pixels), QColor(0, 0, 255));
    EXPECT_EQ(tinted.pixels().pixelColor(0, 0), QColor(0, 0, 255));
    const QColor half = tinted.pixels().pixelColor(1, 0);
    EXPECT_NEAR(half.alpha(), 128, 1);
    EXPECT_NEAR(half.blue(), 255, 2);
    EXPECT_EQ(half.red(), 0);
    EXPECT_EQ(tinted.pixels().pixelColor(3, 1).alpha(), 0);

    // A translucent tint mixes with the picture's colours.
    const QColor mixed = ImageExtensions::blendImageWithColor(solid({2, 2}, Qt::red), QColor(0, 0, 255, 128)).pixels().pixelColor(0, 0);
    EXPECT_EQ(mixed.alpha(), 255);
    EXPECT_NEAR(mixed.red(), 127, 2);
    EXPECT_NEAR(mixed.blue(), 128, 2);
}

TEST(ImageExtensions, ColourAndCircleImages)
{
    const Image full = ImageExtensions::imageWithColor(Qt::red, QRectF(0, 0, 10, 6));
    EXPECT_EQ(full.pixels().pixelColor(9, 5), QColor(Qt::red));
    // Off the origin only the overlap is coloured, at the lower left.
    const Image shifted = ImageExtensions::imageWithColor(Qt::red, QRectF(4, 2, 10, 6));
    EXPECT_EQ(shifted.pixels().pixelColor(0, 5), QColor(Qt::red));
    EXPECT_EQ(shifted.pixels().pixelColor(5, 2), QColor(Qt::red));
    EXPECT_EQ(shifted.pixels().pixelColor(6, 5).alpha(), 0);
    EXPECT_EQ(shifted.pixels().pixelColor(0, 1).alpha(), 0);
    EXPECT_EQ(ImageExtensions::imageFlatButtonWithColor(Qt::red, Qt::blue, QRectF(4, 2, 10, 6)).pixels(), shifted.pixels());

    const Image circle = ImageExtensions::circleImageWithColor(Qt::blue, QRectF(5, 5, 20, 10));
    EXPECT_EQ(circle.size(), QSizeF(20, 10));
    EXPECT_EQ(circle.pixels().pixelColor(10, 5), QColor(Qt::blue));
    EXPECT_EQ(circle.pixels().pixelColor(0, 0).alpha(), 0);

    const Image mask = ImageExtensions::circleMaskWithRect(QRectF(0, 0, 40, 20));
    EXPECT_EQ(mask.size(), QSizeF(40, 20));
    EXPECT_EQ(mask.pixels().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(mask.pixels().pixelColor(20, 10), QColor(Qt::black));

    EXPECT_EQ(ImageExtensions::imageWithView(nullptr).size(), QSizeF(0, 0));
}

TEST(ImageExtensions, ResizingAndBitmapCopy)
{
    Image image = solid({40, 20}, Qt::red);
    EXPECT_EQ(ImageExtensions::resizedImage(image, QSizeF(10, 10)).pixelSize(), QSize(40, 20));
    // The whole picture is drawn into the new pixels, whatever the screen density.
    QImage halves(40, 20, QImage::Format_ARGB32_Premultiplied);
    halves.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            halves.setPixelColor(x, y, Qt::blue);
    const Image small = ImageExtensions::resizedImageBis(Image(halves), QSizeF(8, 4));
    EXPECT_EQ(small.pixelSize(), QSize(8, 4));
    EXPECT_EQ(small.pixels().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(small.pixels().pixelColor(7, 3), QColor(Qt::blue));

    image.setSize(QSizeF(20.7, 10.2));
    EXPECT_EQ(ImageExtensions::CGImageCreateWithNSImage(image).size(), QSize(20, 10));
}

TEST(ImageExtensions, PNGAtExactPixelSize)
{
    QTemporaryDir dir;
    Image retina = solid({100, 50}, Qt::green);
    retina.setSize(QSizeF(50, 25));
    const QString path = dir.filePath("Icon-60@3x.png");
    Error error;
    ASSERT_TRUE(ImageExtensions::writePNGToURL(retina, QUrl::fromLocalFile(path), QSizeF(180, 180), &error));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    const QImage written = reader.read();
    EXPECT_EQ(written.size(), QSize(180, 180)); // stretched, aspect not kept
    EXPECT_EQ(written.pixelColor(179, 179), QColor(Qt::green));

    const QString missing = dir.filePath("no/such/folder/icon.png");
    EXPECT_FALSE(ImageExtensions::writePNGToURL(retina, QUrl::fromLocalFile(missing), QSizeF(10, 10), &error));
    EXPECT_EQ(error, (Error{"PNGWriterErrorDomain", 10, "Error writing PNG image"}));
    EXPECT_FALSE(ImageExtensions::writePNGToURL(retina, QUrl::fromLocalFile(missing), QSizeF(10, 10))); // no error location
    EXPECT_TRUE(ImageExtensions::writePNGToURL(retina, QUrl::fromLocalFile(dir.filePath("a.png")), QSizeF(10, 10)));
}

TEST(ImageExtensions, SizeCappedJPEG)
{
    const Image picture = noise({200, 100});
    const QByteArray once = ImageExtensions::dataFromImage(picture, 0xFFFFFFFFu);
    EXPECT_EQ(QImage::fromData(once, "jpeg").size(), QSize(200, 100)); // encoded once, full size
    EXPECT_GT(ImageExtensions::dataFromImage(picture).size(), once.size());             // quality 1.0 against 0.9

    // A limit between two steps: the first scale that fits.
    const QByteArray at90 = ImageExtensions::dataFromImage(ImageExtensions::resizedImageBis(picture, QSizeF(180, 90)), 0xFFFFFFFFu);
    const QByteArray capped = ImageExtensions::dataFromImage(picture, quint32(at90.size()));
    EXPECT_LE(capped.size(), at90.size());
    EXPECT_GE(QImage::fromData(capped, "jpeg").width(), 180);

    // An impossible limit ends after the last step (0.05) with the smallest encoding.
    const QByteArray smallest = ImageExtensions::dataFromImage(picture, 1);
    EXPECT_EQ(QImage::fromData(smallest, "jpeg").size(), QSize(10, 5));
}
