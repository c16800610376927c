#include "Lists/CellPictures.h"

#include "Platform/PathComponent.h"
#include "Platform/PictureFileCache.h"

namespace {
namespace cellpictures {

// No cell is wider than a tablet's screen drawn at twice its points. A larger
// picture is decoded at this size: at full size a photograph would fill most
// of the picture cache, or pass it and be decoded again at every refresh of
// the page, for seconds each time.
constexpr int kLargestSide = 2048;

Image decodeForCell(const QString& path)
{
    return Image::fromFile(path, kLargestSide);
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
