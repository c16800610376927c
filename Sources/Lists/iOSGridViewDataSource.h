#pragma once

#include <QString>
#include <QVariantMap>

// What the photo-set grid asks its preview screen for: the sets, and for
// each set the item of its cover photo. A grid holds its source weakly (a
// std::weak_ptr): a source that is gone gives no sets.
class iOSGridViewDataSource {
public:
    virtual ~iOSGridViewDataSource() = default;
    virtual qint64 numberOfSourceItems() = 0;
    // The set's item: its DataManagerItemUUID and DataManagerItemTitle are read.
    virtual QVariantMap itemSourceAtIndex(qint64 index) = 0;
    // The item of the set's cover photo: its DataManagerItemThumbnail is read.
    virtual QVariantMap coverPhotoWithSetID(const QString& setID) = 0;
};
