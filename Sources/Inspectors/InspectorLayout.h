#pragma once

#include <QRect>
#include <QString>

class QLabel;
class View;

// The pieces the inspectors' layouts are made of, so that every section body
// looks alike: a white body as wide as the column, captions and grey
// information texts.
namespace InspectorLayout {

// A body 260 wide and the given height, following the column's width.
View* body(double height);
QLabel* label(const QString& text, const QRect& frame, View* body);
// Small grey text, wrapped.
QLabel* info(const QString& text, const QRect& frame, View* body);

}
