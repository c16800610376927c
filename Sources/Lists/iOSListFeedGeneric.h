#pragma once

#include "Lists/iOSListBase.h"

// A feed's list (tweets and the like): rows made as the generic list makes
// them, every item shown, ten placeholder rows when the source has nothing,
// and no row appearance of its own: rows get the cache folder alone.
class iOSListFeedGeneric : public iOSListBase {
public:
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;
    // "CellStyleClass" alone.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;

private:
    void buildRows() override;
};
