#include "Widgets/SegmentItems.h"

namespace SegmentItems {

void store(QVariantList& items, const QVariant& item, quint64 index)
{
    if (index < quint64(items.size()))
        items[qsizetype(index)] = item;
    else
        items.append(item);
}

bool isTitle(const QVariant& item)
{
    return item.typeId() == QMetaType::QString;
}

bool isImage(const QVariant& item)
{
    return item.metaType() == QMetaType::fromType<Image>();
}

QString title(const QVariantList& items, quint64 index)
{
    if (index >= quint64(items.size()) || !isTitle(items[qsizetype(index)]))
        return {};
    return items[qsizetype(index)].toString();
}

Image image(const QVariantList& items, quint64 index)
{
    if (index >= quint64(items.size()) || !isImage(items[qsizetype(index)]))
        return {};
    return items[qsizetype(index)].value<Image>();
}

}
