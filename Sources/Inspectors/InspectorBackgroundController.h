#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Inspectors/ControlPointer.h"

#include <QObject>
#include <QPointer>

class ColorButton;
class QLabel;
class View;
class iOSSimpleView;

// The background of a page's screen: a colour well and a picture well. Every
// change goes straight into the screen, which keeps it in its own settings,
// and the screen is redrawn at once.
//
// A dropped picture must be a PNG file named with the lower-case extension
// "png"; it is copied into the project's images under the MD5 of its bytes
// (see ProjectImageCopy.h). Restoring the default clears the screen's
// picture name; the file stays in the project.
class InspectorBackgroundController : public QObject,
                                      public WidgetDropZoneImageDataSource,
                                      public WidgetDropZoneImageDelegate {
public:
    InspectorBackgroundController();
    ~InspectorBackgroundController() override;

    // The instance made last that is still alive.
    static InspectorBackgroundController* sharedController();

    QWidget* view() const;
    ColorButton* colorButton() const { return m_oColorButton; }
    WidgetDropZoneImage* dropView() const { return m_oiPhone5DropView; }

    // The screen to edit: the well shows its colour and its picture.
    void setItem(iOSSimpleView* screen);
    iOSSimpleView* simpleView() const { return m_simpleView.get(); }

    // The colour well's action: the shared colour popover opens under the
    // well, and the colours picked there go to colorChanged().
    void changeColor();
    // Paints the well, sets the screen's colour and redraws the screen.
    void colorChanged(const QColor& color);

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* zone) override;
    void widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* zone) override;
    // A file that is no picture at all.
    void fileFormatDoesNotMatch(WidgetDropZoneImage* zone) override;

private:
    QPointer<View> m_view;
    ColorButton* m_oColorButton = nullptr;
    WidgetDropZoneImage* m_oiPhone5DropView = nullptr;
    QLabel* m_oImageInfos = nullptr;
    ControlPointer<iOSSimpleView> m_simpleView;
};
