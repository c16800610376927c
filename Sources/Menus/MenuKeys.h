#pragma once

#include "Canvas/WidgetKeys.h"
#include "Extensions/ColorExtensions.h"
#include "Platform/View.h"

#include <QColor>
#include <QVariantMap>

// What the menus share in reading and writing their settings.
namespace MenuKeys {

// Every flag but the flexible bottom margin: a menu follows the page it is on.
constexpr int pageMask = View::MinXMargin | View::WidthSizable | View::MaxXMargin | View::HeightSizable
                         | View::MaxYMargin;

// Six hexadecimal digits: an absent key reads black, an unreadable text no colour.
inline QColor color(const QVariantMap& d, const QString& key)
{
    return ColorExtensions::colorWithHexString(WidgetKeys::stringValue(d, key));
}

// Written only when there is a colour.
inline void insertColor(QVariantMap& d, const QString& key, const QColor& colour)
{
    if (colour.isValid())
        d.insert(key, ColorExtensions::hexStringFromColor(colour));
}

} // namespace MenuKeys
