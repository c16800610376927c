#pragma once

#include "Modules/StandInModule.h"

// The photo sets or the photostream of a Flickr account. For now it keeps its settings and makes its main page.
class ModuleFlickr : public StandInModule {
public:
    ModuleFlickr()
        : StandInModule(QStringLiteral("ModuleFlickr"))
    {
    }

    // 0 the account's photo sets, any other value its photostream.
    virtual qint32 flickrType() const { return ownSettings().value(QStringLiteral("FlickrType")).toInt(); }
};
