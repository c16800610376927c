#pragma once

#include "Platform/Image.h"
#include "Platform/View.h"

#include <QColor>
#include <QImage>

// What a view draws, as pixels.
inline QImage render(View* view)
{
    return view->snapshot().pixels();
}

// The same in 32-bit ARGB, for comparing pixels whatever the view draws in.
inline QImage renderARGB32(View* view)
{
    return render(view).convertToFormat(QImage::Format_ARGB32);
}

inline QColor pixel(View* view, int x, int y)
{
    return render(view).pixelColor(x, y);
}
