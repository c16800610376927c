#pragma once

#include "Canvas/iOSView.h"
#include "Lists/iOSGridViewDataSource.h"
#include "Platform/Image.h"

#include <QDateTime>
#include <QHash>
#include <memory>

class iOSGridViewView;

// The photo sets of a photo account as square tiles, two a row: each set's
// cover, read from the cache folder under its thumbnail's cache name, under a
// band with the set's title. The grid never downloads: its screen refreshes
// it as the feed brings the thumbnails in, and every refresh makes every tile
// anew from the data source.
//
// The grid stays visible whatever the page item's "Hidden" says: its refresh
// does not apply the flag.
class iOSGridView : public iOSView {
public:
    using iOSView::initWithDictionary;
    void initWithDictionary(const QVariantMap& dictionary) override;
    void refresh() override;

    iOSGridViewView* gridView() const;

    std::shared_ptr<iOSGridViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const std::shared_ptr<iOSGridViewDataSource>& source) { m_dataSource = source; }
    QString cachePath() const { return m_cachePath; }
    void setCachePath(const QString& path) { m_cachePath = path; }

private:
    // A cover file as read, and fitted to the tiles' side: the tile's image
    // view shows the fitted picture as it is, so it is not scaled again.
    struct Cover {
        QDateTime modified;
        qint64 bytes = -1;
        Image fitted;
        QSizeF fittedFor;
    };
    // The cover of a thumbnail address filling a tile of that side; read and
    // fitted again only when its file or the side changed.
    Image cover(QHash<QString, Cover>& previous, const QString& url, double side);

    std::weak_ptr<iOSGridViewDataSource> m_dataSource;
    QString m_cachePath;
    // The covers of the last refresh, by file: the screen refreshes the grid
    // at every photo the feed brings, and decoding and scaling every cover
    // each time would cost far more than a frame.
    QHash<QString, Cover> m_covers;
};
