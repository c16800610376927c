#pragma once

#include "Platform/Image.h"

#include <QColor>
#include <QSizeF>
#include <QString>

// The icons of menu entries. An entry stands for a content module and shows
// the module's large icon, kept untinted and painted in the entry's colour
// each time the entry draws. Painting a 256-pixel picture on every repaint
// of every tab, row or button would dominate a menu's drawing, so the tinted
// pictures are made once per picture, colour and size and kept here.
namespace MenuIcons {

// The project picture named after the module's UUID ("<UUID>_256.png"), else
// the one named after its identifier (its kind); a null image when neither
// exists. Names go through the project's image registry only, never to a path.
Image largeIcon(const QString& uuid, const QString& identifier);

// The icon resized to size and painted in colour, alpha kept. An invalid
// colour gives the resized icon untouched; a null icon a null image.
Image tintedIcon(const Image& icon, const QColor& color, const QSizeF& size);

// How many tinted pictures have been made since the start; repaints that
// find theirs in the cache add nothing.
quint64 tintsMade();
void clearTintCache();

} // namespace MenuIcons
