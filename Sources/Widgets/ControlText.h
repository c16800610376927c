#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// The grey one-line text of the text field and search bar: the system font
// of 14 points in light grey.
namespace ControlText {

QFont font();
QColor color();
// The size of the text as one line (an empty or null text is one line high).
QSizeF lineSize(const QString& text);
// One line with its top-left corner at the point.
void drawLine(QPainter& painter, const QString& text, const QPointF& topLeft);

}
