#pragma once

#include "Platform/Image.h"

#include <QColor>
#include <QFont>
#include <QString>

// Named glyphs of the system's icon font (Debian's fonts-font-awesome) as
// pictures: a check mark for a passed check, a cross for a failed one, and
// the like. The font is loaded once, on first use; without it every glyph is
// a null image and the callers draw nothing in its place.
class IconFont {
public:
    // The font at the given pixel size, or nothing usable when it is missing.
    static QFont font(qreal pixelSize);
    static bool isAvailable();

    // The glyph's code point, or 0 for a name the table lacks.
    static char32_t codePoint(const QString& name);

    // The glyph centred in a square picture of size × size points, in the colour.
    static Image imageForGlyph(const QString& name, qreal size, const QColor& color);

    // Where the font file is looked for.
    static QString fontFile();
};
