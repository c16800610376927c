#include "Lists/iOSGridGenericView.h"

#include "Canvas/WidgetKeys.h"
#include "Extensions/NSLabel.h"
#include "Extensions/OVImageView.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/CellPictures.h"
#include "Lists/CellTemplate.h"
#include "Lists/iOSGridCellGeneric.h"
#include "Lists/iOSGridCellStore_1.h"
#include "Lists/iOSGridGenericItemView.h"
#include "Lists/iOSGridGenericViewView.h"

#include <algorithm>
#include <limits>

const QString iOSGridGenericView::storeGridClass = QStringLiteral("GridCellStore_1");

void iOSGridGenericView::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    const QRectF frame = WidgetKeys::frame(dictionary);
    setType(QStringLiteral("GridGenericView"));
    auto* view = new iOSGridGenericViewView(frame);
    // Flexible side margins, width, height and the margin below: the grid follows its page.
    view->setAutoresizingMask(55);
    setView(view);
    refresh();
}

iOSGridGenericViewView* iOSGridGenericView::gridView() const
{
    return qobject_cast<iOSGridGenericViewView*>(view());
}

void iOSGridGenericView::refresh()
{
    iOSGridGenericViewView* view = gridView();
    if (!view)
        return;
    const QRectF bounds = view->bounds();
    const double side = bounds.width() / 2;
    // Read again at every refresh: the template may have changed since.
    const std::optional<QVariantMap> model = m_gridClass.isEmpty() ? std::nullopt : CellTemplate::templateForStyle(m_gridClass);

    // The count once; an item only when its tile is first needed (drawn):
    // a shop of 100,000 products shows a few of them.
    const std::shared_ptr<iOSGridGenericViewDataSource> source = m_dataSource.lock();
    const qint64 count = source ? std::clamp<qint64>(source->numberOfSourceItems(), 0, std::numeric_limits<qint32>::max()) : 0;
    iOSGridGenericViewView::ItemSource itemAt = [weak = m_dataSource](qsizetype k) {
        const std::shared_ptr<iOSGridGenericViewDataSource> held = weak.lock();
        return held ? held->itemSourceAtIndex(qint32(k)) : QVariantMap();
    };

    // How each tile is made is fixed now; the view makes a tile when it
    // is first needed. Tiles are made at 160 points, the phone's half width,
    // and then take their size: template tiles follow by their views' flags,
    // shop tiles keep their parts where they were made.
    iOSGridGenericViewView::TileMaker maker;
    if (model || m_gridClass == storeGridClass) {
        maker = [model, shop = !model, imagePath = m_imagePath, cachePath = m_cachePath](const QVariantMap& item,
                                                                                          double side) {
            const QRectF made(0, 0, 160, 160);
            auto finish = [&](auto tile) -> std::unique_ptr<iOSViewView> {
                tile->setAutoresizingMask(63);
                tile->setCachePath(cachePath);
                tile->setContentItem(item);
                tile->setFrame(QRectF(0, 0, side, side));
                tile->refresh();
                return tile;
            };
            if (!shop)
                return finish(std::make_unique<iOSGridCellGeneric>(*model, made));
            auto tile = std::make_unique<iOSGridCellStore_1>(made);
            tile->setImagePath(imagePath);
            return finish(std::move(tile));
        };
    } else {
        // The default tile shows only what is in the cache; it never downloads.
        maker = [cachePath = m_cachePath](const QVariantMap& item, double side) -> std::unique_ptr<iOSViewView> {
            auto tile = std::make_unique<iOSGridGenericItemView>(QRectF(0, 0, side, side));
            const Image picture = CellPictures::pictureInFolder(cachePath, WidgetKeys::stringValue(item, DataManagerItemImage),
                                                                CellPictures::shownSize(*tile->imageView()));
            if (!picture.isNull())
                tile->imageView()->setNewImage(picture);
            tile->titleLabel()->setText(WidgetKeys::stringValue(item, DataManagerItemTitle));
            return tile;
        };
    }

    view->setGridItems(qsizetype(count), std::move(itemAt), std::move(maker), side);
    view->setNbItemsPerRow(2);
    view->setTopMargin(0);
    view->setLeftMargin(0);
    iOSView::refresh();
}
