#pragma once

#include <QColor>

// The fixed palette of twenty flat colours. The palette types (0 to 19) do
// not follow the order of the named colours: wet asphalt and midnight blue
// are types 8 and 9, ahead of sun flower.
class NSFlatUIColor {
public:
    static QColor turquoiseColor();
    static QColor greenSeaColor();
    static QColor emeraldColor();
    static QColor nephritisColor();
    static QColor peterRiverColor();
    static QColor belizeHoleColor();
    static QColor amethystColor();
    static QColor wisteriaColor();
    static QColor sunFlowerColor();
    static QColor orangeColor();
    static QColor carrotColor();
    static QColor pumpkinColor();
    static QColor alizarinColor();
    static QColor pomegranateColor();
    static QColor cloudsColor();
    static QColor silverColor();
    static QColor concreteColor();
    static QColor asbestosColor();
    static QColor wetAsphaltColor();
    static QColor midnightBlueColor();

    // Opaque colour of value / 255 per component, divided in single precision.
    static QColor colorWithRed(quint64 red, quint64 green, quint64 blue);
    // The palette colour of type (type modulo 20); the remainder keeps the
    // sign of the type, so a negative type gives no colour.
    static QColor colorWithFlatUIColorType(qint64 type);
    static QColor flatColorAtIndex(int index);
};
