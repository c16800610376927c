/*
 * Builds the photo-set grid's tiles from the data source at each refresh and hands them to the
 * grid's drawing view, two square tiles a row, each half the view's width. Cover pictures go
 * through a cache kept across refreshes. refresh() moves the last refresh's covers into a local
 * table, and cover() moves each one it uses back into m_covers, so covers no set uses any more are
 * dropped.
 */
#include "Lists/iOSGridView.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/ImageExtensions.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Feeds/PhotoFiles.h"
#include "Lists/iOSGridViewView.h"

#include <QFileInfo>

void iOSGridView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    const QRectF frame = WidgetKeys::frame(dictionary);
    setType(QStringLiteral("GridView"));
    auto* view = new iOSGridViewView(frame);
    // Flexible width, height and bottom margin, whatever the item says.
    view->setAutoresizingMask(55);
    setView(view);
    refresh();
}

iOSGridViewView* iOSGridView::gridView() const
{
    return qobject_cast<iOSGridViewView*>(view());
}

void iOSGridView::refresh()
{
    iOSGridViewView* view = gridView();
    if (!view)
        return;
    // Two tiles a row: a view 320 wide gives tiles of 160 by 160.
    const double side = view->bounds().width() / 2;
    std::vector<std::unique_ptr<iOSGridItemView>> tiles;
    // The count once: asked before every tile, a refresh cost the square of the sets.
    const std::shared_ptr<iOSGridViewDataSource> source = m_dataSource.lock();
    const qint64 count = source ? source->numberOfSourceItems() : 0;
    QHash<QString, Cover> previous;
    // m_covers starts empty here, and when the loop ends it holds only the covers this refresh
    // used.
    previous.swap(m_covers);
    for (qint64 i = 0; i < count; ++i) {
        auto tile = std::make_unique<iOSGridItemView>(QRectF(0, 0, side, side));
        const QVariantMap set = source->itemSourceAtIndex(i);
        const QVariantMap cover = source->coverPhotoWithSetID(set.value(DataManagerItemUUID).toString());
        // this-> is needed because the local map named cover hides the member function of that
        // name.
        const Image picture = this->cover(previous, cover.value(DataManagerItemThumbnail).toString(), side);
        if (!picture.isNull()) {
            // Already filling the tile: shown as it is rather than scaled again.
            OVImageView* imageView = tile->imageView();
            imageView->setImageMode(0);
            imageView->setNewImage(picture);
            imageView->setImageMode(3);
        }
        tile->titleLabel()->setText(set.value(DataManagerItemTitle).toString());
        tiles.push_back(std::move(tile));
    }
    // The new tiles replace the view's earlier ones, which are destroyed.
    view->setGridItems(std::move(tiles));
    view->setNbItemsPerRow(2);
    view->setTopMargin(0);
    view->setLeftMargin(0);
    view->setNeedsDisplay();
}

Image iOSGridView::cover(QHash<QString, Cover>& previous, const QString& url, double side)
{
    const QString path = PhotoFiles::pathForURL(m_cachePath, url);
    // With no cache name or no file yet, there is no picture, and nothing is kept for that path.
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    const QSizeF tile(side, side);
    // A path not kept before comes back with bytes at -1, which no file size matches, so it is
    // always read.
    Cover known = previous.take(path);
    if (known.bytes != file.size() || known.modified != file.lastModified() || known.fittedFor != tile) {
        const Image picture = PhotoFiles::imageAtPath(path);
        // An unreadable file is still kept, with a null picture, so it is not decoded again until
        // the file or the side changes.
        known = {file.lastModified(), file.size(),
            picture.isNull() ? Image() : ImageExtensions::imageByScalingProportionallyToFillSize(picture, tile), tile};
    }
    m_covers.insert(path, known);
    return known.fitted;
}
