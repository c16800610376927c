#include "Lists/CellPictures.h"

#include "Extensions/OVImageView.h"
#include "Platform/PathComponent.h"
#include "Platform/PictureFileCache.h"

#include <QGuiApplication>
#include <QtMath>

namespace {
namespace cellpictures {

// What a view not yet laid out, or one that draws pictures at their own
// size, gets: no cell is larger than a tablet's screen.
constexpr QSizeF kLargestCell(1024, 1024);

// The pixels a view of that size draws on the screen: the picture is
// decoded no larger than it takes to cover them, so that a list's
// photographs stay in the picture cache and a refresh decodes none again.
QSize coveredPixels(const QSizeF& shown)
{
    const QSizeF points = shown.isEmpty() ? kLargestCell : shown;
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const qreal scale = app ? app->devicePixelRatio() : 1.0;
    return QSize(qCeil(points.width() * scale), qCeil(points.height() * scale));
}

} // namespace cellpictures
} // namespace

namespace CellPictures {

Image pictureInFolder(const QString& folder, const QString& name, const QSizeF& shown)
{
    const QString path = PathComponent::child(folder, name);
    return path.isEmpty() ? Image() : PictureFileCache::picture(path, cellpictures::coveredPixels(shown));
}

QSizeF shownSize(const OVImageView& view)
{
    const bool ownSize = view.imageMode() == 0 && view.imageScaling() == ImageView::Scaling::None;
    return ownSize ? QSizeF() : view.bounds().size();
}

Image pictureInFolders(const QString& imagePath, const QString& cachePath, const QString& name, const QSizeF& shown)
{
    const Image picture = pictureInFolder(imagePath, name, shown);
    return picture.isNull() ? pictureInFolder(cachePath, name, shown) : picture;
}

}
