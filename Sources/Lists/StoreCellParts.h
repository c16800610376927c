#pragma once

#include "Platform/Image.h"

#include <QColor>
#include <QFont>
#include <QVariantMap>

class ColorView;
class NSLabel;

// What the shop's rows and tiles share: their reading of the items' plain
// keys, their bands and their labels.
namespace StoreCellParts {

// A colour value of the item ("TextColor", "BGColor"); no colour (invalid)
// for anything that is not one.
QColor colorValue(const QVariant& value);

// The text of the item under key; the empty text when it has none, so a
// label shows nothing rather than keeping an earlier text.
QString textValue(const QVariantMap& item, const QString& key);

// The band under a title: grey white / 255 at opacity alpha / 255, each
// computed in single precision (0 to 255 each).
QColor bandColor(qint32 white, qint32 alpha);

// A band picture of width x 40 points filled with the colour.
Image bandImage(const QColor& color, double width);

// A label of the shop's rows, still without a frame: the font, the colour,
// the alignment (0 left, 1 right, 2 centred), a clear ground and the mask 7,
// so it follows the row's width.
NSLabel* rowLabel(const QFont& font, const QColor& color, int alignment);

// The grey rule under the text rows: (0, 75, 320, 1) whatever the row's
// width, without a mask.
ColorView* rowRule();

}
