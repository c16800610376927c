#pragma once

#include <QVariantMap>

// What a content page's list asks its preview screen for. A list holds its
// source weakly (a std::weak_ptr): a source that is gone gives no items.
class iOSListGenericDataSource {
public:
    virtual ~iOSListGenericDataSource() = default;
    // The list keeps the low 32 bits as a signed count.
    virtual qint64 numberOfSourceItems() = 0;
    virtual QVariantMap itemSourceAtIndex(qint32 index) = 0;
};

// The feed list's source asks the same two questions.
using iOSListFeedGenericDataSource = iOSListGenericDataSource;
