#include "Lists/CellPictures.h"

#include "Platform/ImageReading.h"
#include "Platform/PathComponent.h"
#include "Platform/PictureFileCache.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {
namespace cellpictures {

// No cell is wider than a tablet's screen drawn at twice its points. A larger
// picture is decoded at this size: at full size a photograph would fill most
// of the picture cache, or pass it and be decoded again at every refresh of
// the page, for seconds each time.
constexpr int kLargestSide = 2048;

// As Image::fromFile, but at most kLargestSide pixels a side; the picture
// keeps the size in points of the whole file, so that rows lay it out alike.
Image decodeForCell(const QString& path)
{
    QImageReader reader(path);
    const QSize full = reader.size();
    if (!full.isValid() || (full.width() <= kLargestSide && full.height() <= kLargestSide))
        return Image::fromFile(path);
    const QImage pixels = ImageReading::read(reader, full.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio));
    if (pixels.isNull())
        return {};
    // Turned as the camera was held, the pixels may stand the other way.
    const double shrunk = double(std::max(full.width(), full.height())) / std::max(pixels.width(), pixels.height());
    const bool doubled = QFileInfo(path).completeBaseName().endsWith(QLatin1String("@2x"));
    return Image(pixels, QSizeF(pixels.size()) * shrunk / (doubled ? 2.0 : 1.0));
}

} // namespace cellpictures
} // namespace

namespace CellPictures {

Image pictureInFolder(const QString& folder, const QString& name)
{
    const QString path = PathComponent::child(folder, name);
    return path.isEmpty() ? Image() : PictureFileCache::picture(path, &cellpictures::decodeForCell);
}

Image pictureInFolders(const QString& imagePath, const QString& cachePath, const QString& name)
{
    const Image picture = pictureInFolder(imagePath, name);
    return picture.isNull() ? pictureInFolder(cachePath, name) : picture;
}

}
