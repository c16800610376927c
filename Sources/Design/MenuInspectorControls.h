#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

class ColorButton;
class QObject;
class QPushButton;
class View;
class WidgetDropZoneImage;
class WidgetDropZoneImageDataSource;
class WidgetDropZoneImageDelegate;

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

}
