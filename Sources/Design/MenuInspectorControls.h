#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

class ColorButton;
class QLineEdit;
class QObject;
class QPushButton;
class QSlider;
class View;
class WidgetDropZoneImage;
class WidgetDropZoneImageDataSource;
class WidgetDropZoneImageDelegate;
class iOSSimpleView;

// The pieces the menu-style inspectors are built from, so that their colour
// rows, picture wells and buttons look and behave alike.
namespace MenuInspectorControls {

// A caption on the left of one row and a colour well on its right.
ColorButton* colorRow(const QString& caption, int y, View* body, const QString& name);
// Opens the shared colour popover under the well with the current colour
// (white when there is none). Every colour picked until another well opens
// the popover is shown in the well, then handed to apply.
void openPopover(ColorButton* well, const QColor& current, QObject* owner, std::function<void(const QColor&)> apply);
// A picture well answered by its owner, with a caption over it (none for an empty caption).
WidgetDropZoneImage* pictureWell(const QString& caption, const QRect& frame, View* body, const QString& name,
                                 WidgetDropZoneImageDelegate* delegate, WidgetDropZoneImageDataSource* dataSource);
template <class Owner>
WidgetDropZoneImage* pictureWell(const QString& caption, const QRect& frame, View* body, const QString& name, Owner* owner)
{
    return pictureWell(caption, frame, body, name, static_cast<WidgetDropZoneImageDelegate*>(owner),
                       static_cast<WidgetDropZoneImageDataSource*>(owner));
}
// The look the icons inspectors give every well: white, dashed 5 on 2 at
// 0.7 point, no placeholder picture.
void dashWell(WidgetDropZoneImage* well);
// Forgets the owner of a well that may outlive it.
void releaseWell(WidgetDropZoneImage* well);
QPushButton* button(const QString& title, const QRect& frame, View* body, const QString& name);
// Lays out and redraws the screen on the simulated device.
void refreshPreview();

// The title a menu's layout inspector shows: the menu's own; else the
// screen's header title, which the menu then takes (adopt); else "Menu",
// which becomes the screen's header title while the menu stays without one.
QString menuTitle(iOSSimpleView* screen, const QString& title, const std::function<void(const QString&)>& adopt);
// The field's text read as a whole number from its start ("42abc" is 42, "abc" 0).
qint32 integerOf(const QLineEdit* field);
// A slider and its field show the same number: the slider's value, written
// into the field; or the field's number, put into the slider (without its
// signals, whatever its range). Each gives the number.
qint32 slid(QSlider* slider, QLineEdit* field);
qint32 typed(QLineEdit* field, QSlider* slider);

}
