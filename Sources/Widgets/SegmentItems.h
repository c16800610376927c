#pragma once

#include "Platform/Image.h"

#include <QVariantList>

Q_DECLARE_METATYPE(Image)

// The segment list that the segmented control's model and view each keep:
// a text is a title, an Image a picture. Indices are unsigned and checked.
namespace SegmentItems {

// Replaces the item at index, or appends it when index is not below the count.
void store(QVariantList& items, const QVariant& item, quint64 index);
bool isTitle(const QVariant& item);
bool isImage(const QVariant& item);
// The item at index when it is a text (a picture); else a null text (image).
QString title(const QVariantList& items, quint64 index);
Image image(const QVariantList& items, quint64 index);

}
