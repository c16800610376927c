#pragma once

#include "App/OneModule.h"

#include <QVariantList>

// A module whose content is a fixed list of items, as the list screens ask for it.
class ItemsModule : public OneModule {
public:
    QVariantList items;
    int starts = 0;

    qint64 numberOfSourceItems() const override { return items.size(); }
    QVariantMap itemSourceAtIndex(qint32 index) const override
    {
        return index >= 0 && index < items.size() ? items[index].toMap() : QVariantMap();
    }
    void startDataManager() override { ++starts; }
};
