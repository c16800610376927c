#pragma once

#include "Canvas/WidgetDropZoneImage.h"

#include <QObject>
#include <QPointer>

class ColorButton;
class QComboBox;
class View;

// The "Global colors" section of the style page: the status bar style, the
// navigation and tool bars' colours and text colours, and the picture drawn
// behind every navigation bar. Every control writes into the project's theme
// at once; a colour or a new picture is then applied to every module, which
// redraws the preview. The status bar style is only stored: the preview
// shows it at its next redraw.
//
// The picture is always stored under the one name "navbar@2x.png" in the
// project's images, with "navbar.png" at half its size for single-resolution
// screens, and only a file named with the lower-case extension "png" is
// taken. The theme names it, so the bars draw it and the project keeps it.
class ThemeStyleController : public QObject,
                             public WidgetDropZoneImageDataSource,
                             public WidgetDropZoneImageDelegate {
public:
    ThemeStyleController();
    ~ThemeStyleController() override;

    // The instance made last that is still alive.
    static ThemeStyleController* sharedController();

    QWidget* view() const;
    QComboBox* statusBarPopup() const { return m_oStatusBarPopup; }
    ColorButton* navBarButton() const { return m_oNavBarButton; }
    ColorButton* navBarTextColor() const { return m_oNavBarTextColor; }
    ColorButton* toolBarButton() const { return m_oToolBarButton; }
    ColorButton* toolBarTextButton() const { return m_oToolBarTextButton; }
    WidgetDropZoneImage* navBarDropView() const { return m_oNavBarDropView; }

    // Fills the controls from the theme.
    void setItem();

    void changeStatusBarStyle();
    // Each opens the shared colour popover under its well on the theme's colour.
    void changeNavBarColor();
    void changeNavBarTextColor();
    void changeToolBarColor();
    void changeToolBarTextColor();
    // Each paints its well, stores the colour in the theme and applies the theme.
    void navBarColorChanged(const QColor& color);
    void navBarTextColorChanged(const QColor& color);
    void toolBarColorChanged(const QColor& color);
    void toolBarTextColorChanged(const QColor& color);

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* zone) override;
    void widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* zone) override;
    void fileFormatDoesNotMatch(WidgetDropZoneImage* zone) override;

    static QString navigationBarImageName();
    static QString singleResolutionImageName();

private:
    void openPopover(ColorButton* well, const QColor& current, void (ThemeStyleController::*action)(const QColor&));

    QPointer<View> m_oView;
    QComboBox* m_oStatusBarPopup = nullptr;
    ColorButton* m_oNavBarButton = nullptr;
    ColorButton* m_oNavBarTextColor = nullptr;
    ColorButton* m_oToolBarButton = nullptr;
    ColorButton* m_oToolBarTextButton = nullptr;
    WidgetDropZoneImage* m_oNavBarDropView = nullptr;
};
