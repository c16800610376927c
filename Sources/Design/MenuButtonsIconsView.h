#pragma once

#include "App/OneModule.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Platform/View.h"

#include <memory>

class ColorButton;
class MenuButtonsIconsViewDelegate;
class QLineEdit;

// One row of the menu icons inspectors: a content module's title, and its
// button colour, button icon and button background, which the user changes
// here. A colour tells the delegate at once, so the menu redraws; a picture
// shows in the menu at its next redraw.
//
// A dropped picture is copied into the project's images under the MD5 of its
// bytes (see ProjectImageCopy.h), so one file dropped on several wells makes
// one copy and one name. "Restore default" on a well clears that name of the
// module; the file stays.
//
// Laid out from the right: a 20-point margin, the background well, a 10-point
// gap, the icon well, a 10-point gap, the colour well; the title on the left.
class MenuButtonsIconsView : public View, public WidgetDropZoneImageDataSource, public WidgetDropZoneImageDelegate {
public:
    static constexpr double rowHeight = 60;

    explicit MenuButtonsIconsView(const QRectF& frame);
    ~MenuButtonsIconsView() override;

    bool isFlipped() const override { return false; }
    void setFrame(const QRectF& frame) override;

    // Shows the module's title, colour and pictures.
    void refresh();

    // Opens the shared colour popover on the module's colour; picked colours
    // go to buttonColorChanged().
    void clickButtonColor();
    void buttonColorChanged(const QColor& color);

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;

    QLineEdit* title() const { return m_title; }
    WidgetDropZoneImage* iconWidget() const { return m_iconWidget; }
    WidgetDropZoneImage* backgroundWidget() const { return m_backgroundWidget; }
    ColorButton* backgroundColor() const { return m_backgroundColor; }

    // Not owned; outlives the row.
    MenuButtonsIconsViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(MenuButtonsIconsViewDelegate* delegate) { m_delegate = delegate; }
    // The row does not keep its module alive: a module deleted meanwhile edits nothing.
    OneModulePtr module() const { return m_module.lock(); }
    void setModule(const OneModulePtr& module) { m_module = module; }

private:
    // The module's picture name that the well edits.
    void setImageName(WidgetDropZoneImage* well, const QString& name);

    QLineEdit* m_title = nullptr;
    WidgetDropZoneImage* m_iconWidget = nullptr;
    WidgetDropZoneImage* m_backgroundWidget = nullptr;
    ColorButton* m_backgroundColor = nullptr;
    MenuButtonsIconsViewDelegate* m_delegate = nullptr;
    std::weak_ptr<OneModule> m_module;
};
