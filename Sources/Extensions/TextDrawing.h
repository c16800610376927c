#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

// Titles of the simulated bars and menus: one line centred across a width,
// its top edge at a given y, as the preview's items place their titles.
namespace TextDrawing {

// Measures the text in the font and draws it with its top-left corner at
// ((width - text width) / 2, top).
void drawCentred(QPainter& painter, const QString& text, const QFont& font, const QColor& color, double width,
                 double top);

} // namespace TextDrawing
