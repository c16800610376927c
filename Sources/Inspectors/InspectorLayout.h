#pragma once

#include <QRect>
#include <QString>

class OVInspectorViewContainer;
class QLabel;
class QLineEdit;
class ScrollView;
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
// A caption over a one-line text field as wide as the body, from y down (58 high in all).
QLineEdit* field(const QString& caption, int y, View* body);
// The text as typed: an emptied field gives an empty text, never a null one,
// so that the settings keep the key.
QString typedText(const QLineEdit* field);

// An inspector column in a grey scroll view that scrolls it vertically; the
// column stays as wide as the visible area.
ScrollView* scrolledColumn(const QString& name, OVInspectorViewContainer** column);

}
