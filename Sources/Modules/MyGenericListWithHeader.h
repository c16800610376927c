#pragma once

#include "Modules/MyGenericList.h"

class iOSHeaderSlider;

// The list page under a header picture: the "HeaderSlider" shows the module's
// first item (its picture and title) with one dot for each of the module's
// header items, and the list below starts after those items.
class MyGenericListWithHeader : public MyGenericList {
public:
    static std::shared_ptr<MyGenericListWithHeader> make(OneModule* module);

    void initWithModule(OneModule* module) override;
    void refresh() override;
    // The module's fetch is started by its plain list screen.
    void startDataManager() override {}

    // The items after the header ones: the module's count less them, never below 0.
    qint64 numberOfSourceItems() override;
    // The module's item that many places further on.
    QVariantMap itemSourceAtIndex(qint32 index) override;

    // The header picture's address for an item: its picture, else its
    // enclosure, else the first picture of its description; only http(s).
    static QString headerPictureURL(const QVariantMap& item);

private:
    MyGenericListWithHeader() = default;
    // The picture from the cache folder, else downloaded into it.
    void showHeaderPicture(iOSHeaderSlider* slider, const QVariantMap& item) const;
    qint32 headerItems() const;
};
