#include "Modules/MyGenericListWithHeader.h"

#include "App/OneModule.h"
#include "Canvas/iOSHeaderSlider.h"
#include "Extensions/StringExtensions.h"
#include "Feeds/DataManagerKeys.h"
#include "Lists/iOSListGeneric.h"
#include "Platform/CacheName.h"

#include <QDir>
#include <QUrl>
#include <limits>

std::shared_ptr<MyGenericListWithHeader> MyGenericListWithHeader::make(OneModule* module)
{
    std::shared_ptr<MyGenericListWithHeader> screen(new MyGenericListWithHeader);
    screen->initWithModule(module);
    return screen;
}

void MyGenericListWithHeader::initWithModule(OneModule* module)
{
    initWithPage(module, QStringLiteral("PageGenericListWithHeader"));
    startDataManager();
}

qint32 MyGenericListWithHeader::headerItems() const
{
    return m_module ? m_module->numberOfHeaderItems() : 0;
}

qint64 MyGenericListWithHeader::numberOfSourceItems()
{
    // The list shows the items after the header's; a count that took them in
    // too would ask past the end for the last rows.
    const qint64 count = MyGenericList::numberOfSourceItems() - qMax<qint64>(0, headerItems());
    return qMax<qint64>(0, count);
}

QVariantMap MyGenericListWithHeader::itemSourceAtIndex(qint32 index)
{
    const qint64 shifted = qint64(index) + qMax<qint64>(0, headerItems());
    if (shifted > std::numeric_limits<qint32>::max())
        return {};
    return MyGenericList::itemSourceAtIndex(qint32(shifted));
}

void MyGenericListWithHeader::refresh()
{
    if (iOSListBase* rows = list(); rows && m_module) {
        rows->setCachePath(m_module->cachePath());
        rows->setCellStyleClass(m_module->cellClass());
    }
    MyGenericList::refresh();

    iOSHeaderSlider* slider = control<iOSHeaderSlider>(QStringLiteral("HeaderSlider"));
    if (!slider || !m_module)
        return;
    // The header shows the module's very first item, whatever the list skips.
    const QVariantMap first = m_module->itemSourceAtIndex(0);
    // Without a first item the title empties: a label keeps its text when given a null one.
    const QString title = first.value(DataManagerItemTitle).toString();
    if (slider->titleLabel())
        slider->titleLabel()->setText(title.isNull() ? QStringLiteral("") : title);
    slider->setNbPages(m_module->numberOfHeaderItems());
    slider->refresh();
    showHeaderPicture(slider, first);
}

QString MyGenericListWithHeader::headerPictureURL(const QVariantMap& item)
{
    for (const QString& key : {DataManagerItemImage, DataManagerEnclosureURL}) {
        const auto it = item.constFind(key);
        if (it != item.cend())
            return it->toString();
    }
    const QStringList pictures = StringExtensions::imagesInHTMLString(item.value(DataManagerItemDescription).toString());
    return pictures.isEmpty() ? QString() : pictures.first();
}

void MyGenericListWithHeader::showHeaderPicture(iOSHeaderSlider* slider, const QVariantMap& item) const
{
    const QString address = headerPictureURL(item);
    // Feed text chooses this address: only web pictures are fetched or looked up.
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // The header empties like the rows: no earlier item's picture stays,
        // nor lands later from a download still under way.
        slider->clearImage();
        return;
    }
    const QString folder = m_module->cachePath();
    if (!folder.isEmpty()) {
        const Image cached = Image::fromFile(QDir(folder).filePath(cacheNameForURL(address)));
        if (!cached.isNull()) {
            slider->clearImage();
            slider->setNewImage(cached);
            return;
        }
    }
    slider->setCachePath(folder);
    slider->startPreloadingDistantPictureWithUrl(address);
}
