#pragma once

#include "Extensions/OVImageView.h"
#include "Platform/Image.h"

#include <QColor>

// The colour at the middle of the picture the view shows; none before it has one.
inline QColor shown(OVImageView* view)
{
    const Image& image = view->currentImage();
    return image.isNull() ? QColor() : image.pixels().pixelColor(image.pixels().rect().center());
}
