/*
 * Builds the twenty-colour flat palette from 0–255 channel values and looks colours up by palette
 * type through a fixed table of maker functions.
 */
#include "Extensions/NSFlatUIColor.h"

#include "Extensions/ColorExtensions.h"

QColor NSFlatUIColor::colorWithRed(quint64 red, quint64 green, quint64 blue)
{
    // Each channel is divided in float before widening, so 188 gives the float nearest 188/255
    // (about 0.737), not the double quotient.
    return ColorExtensions::colorWithRed(double(float(red) / 255.0f), double(float(green) / 255.0f),
                                         double(float(blue) / 255.0f), 1.0);
}

QColor NSFlatUIColor::turquoiseColor() { return colorWithRed(26, 188, 156); }
QColor NSFlatUIColor::greenSeaColor() { return colorWithRed(22, 160, 133); }
QColor NSFlatUIColor::emeraldColor() { return colorWithRed(46, 204, 113); }
QColor NSFlatUIColor::nephritisColor() { return colorWithRed(39, 174, 96); }
QColor NSFlatUIColor::peterRiverColor() { return colorWithRed(52, 152, 219); }
QColor NSFlatUIColor::belizeHoleColor() { return colorWithRed(41, 128, 185); }
QColor NSFlatUIColor::amethystColor() { return colorWithRed(155, 89, 182); }
QColor NSFlatUIColor::wisteriaColor() { return colorWithRed(142, 86, 173); }
QColor NSFlatUIColor::wetAsphaltColor() { return colorWithRed(52, 73, 94); }
QColor NSFlatUIColor::midnightBlueColor() { return colorWithRed(44, 62, 80); }
QColor NSFlatUIColor::sunFlowerColor() { return colorWithRed(241, 196, 15); }
QColor NSFlatUIColor::orangeColor() { return colorWithRed(243, 156, 18); }
QColor NSFlatUIColor::carrotColor() { return colorWithRed(230, 126, 34); }
QColor NSFlatUIColor::pumpkinColor() { return colorWithRed(211, 84, 0); }
QColor NSFlatUIColor::alizarinColor() { return colorWithRed(231, 76, 60); }
QColor NSFlatUIColor::pomegranateColor() { return colorWithRed(192, 57, 43); }
QColor NSFlatUIColor::cloudsColor() { return colorWithRed(236, 240, 241); }
QColor NSFlatUIColor::silverColor() { return colorWithRed(189, 195, 199); }
QColor NSFlatUIColor::concreteColor() { return colorWithRed(149, 165, 166); }
QColor NSFlatUIColor::asbestosColor() { return colorWithRed(127, 140, 141); }

QColor NSFlatUIColor::colorWithFlatUIColorType(qint64 type)
{
    using Maker = QColor (*)();
    // The table order is the palette type: index 8 and 9 are wet asphalt and midnight blue, ahead
    // of sun flower at 10.
    static const Maker byType[20] = {
        turquoiseColor, greenSeaColor, emeraldColor, nephritisColor, peterRiverColor,
        belizeHoleColor, amethystColor, wisteriaColor, wetAsphaltColor, midnightBlueColor,
        sunFlowerColor, orangeColor, carrotColor, pumpkinColor, alizarinColor,
        pomegranateColor, cloudsColor, silverColor, concreteColor, asbestosColor,
    };
    const qint64 row = type % 20; // truncating: a negative type matches no row
    // For example, type 23 gives row 3 (nephritis), while type -1 gives row -1 and an invalid
    // QColor.
    if (row < 0)
        return QColor();
    return byType[row]();
}

QColor NSFlatUIColor::flatColorAtIndex(int index)
{
    // The int index widens to qint64, so it maps exactly as the palette type does.
    return colorWithFlatUIColorType(index);
}
