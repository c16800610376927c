#pragma once

#include "Canvas/iOSView.h"
#include "Lists/iOSGridGenericViewDataSource.h"

#include <memory>

class iOSGridGenericViewView;

// The record grid of the shop and catalog pages: one square tile per item of
// its data source, two to a row, each half the grid's width. A tile is a
// template tile when the grid's class has a cell template, the shop tile for
// "GridCellStore_1", else the default tile. Every refresh asks the source
// for its count once and drops every tile; a tile's item is asked for when
// the tile is first drawn. Nothing is kept between refreshes.
//
// The canvas makes it for "GenericGridView"; it writes the Type
// "GridGenericView" and only the base keys.
class iOSGridGenericView : public iOSView {
public:
    using iOSView::initWithDictionary;
    // Base keys, the frame (a zero size stays zero), the grid view with the
    // mask 55, then a refresh.
    void initWithDictionary(const QVariantMap& dictionary) override;

    // Drops every tile, takes the source's current count and redraws.
    void refresh() override;

    iOSGridGenericViewView* gridView() const;

    std::shared_ptr<iOSGridGenericViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const std::shared_ptr<iOSGridGenericViewDataSource>& source) { m_dataSource = source; }
    // The cell style of the tiles; none gives default tiles.
    QString gridClass() const { return m_gridClass; }
    void setGridClass(const QString& gridClass) { m_gridClass = gridClass; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }
    // The image folder of the shop tiles.
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path) { m_imagePath = path; }
    // Stored only: the drawing view's own values, which refresh sets, rule the grid.
    qint32 nbItemsPerRow() const { return m_nbItemsPerRow; }
    void setNbItemsPerRow(qint32 count) { m_nbItemsPerRow = count; }
    qint32 topMargin() const { return m_topMargin; }
    void setTopMargin(qint32 margin) { m_topMargin = margin; }
    qint32 leftMargin() const { return m_leftMargin; }
    void setLeftMargin(qint32 margin) { m_leftMargin = margin; }

    // The style whose tiles are the shop's when no template of that name exists.
    static const QString storeGridClass;

private:
    std::weak_ptr<iOSGridGenericViewDataSource> m_dataSource;
    QString m_gridClass;
    QString m_cachePath;
    QString m_imagePath;
    qint32 m_nbItemsPerRow = 0;
    qint32 m_topMargin = 0;
    qint32 m_leftMargin = 0;
};
