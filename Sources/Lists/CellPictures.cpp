#include "Lists/CellPictures.h"

#include "Platform/PathComponent.h"
#include "Platform/PictureFileCache.h"

namespace CellPictures {

Image pictureInFolder(const QString& folder, const QString& name)
{
    const QString path = PathComponent::child(folder, name);
    return path.isEmpty() ? Image() : PictureFileCache::picture(path);
}

Image pictureInFolders(const QString& imagePath, const QString& cachePath, const QString& name)
{
    const Image picture = pictureInFolder(imagePath, name);
    return picture.isNull() ? pictureInFolder(cachePath, name) : picture;
}

}
