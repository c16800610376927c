#pragma once

#include "Canvas/WidgetDropZoneImage.h"
#include "Inspectors/ControlPointer.h"

#include <QObject>
#include <QPointer>

class ColorButton;
class QComboBox;
class QPushButton;
class View;
class iOSTabBar;
class iOSView;

// The inspector of the tab-bar menu: the bar's type, with the pane that type
// uses (its colours, or its background picture), and a button that gives the
// bar the theme's defaults back. Every control writes straight into the tab
// bar of the page "PageTabBar" and redraws the bar; the menu module saves the
// bar's settings with the project.
//
// A dropped picture is copied into the project's images under the MD5 of its
// bytes (see ProjectImageCopy.h); restoring the default clears the bar's
// picture name and leaves the file.
class MenuTabBarController : public QObject, public WidgetDropZoneImageDataSource, public WidgetDropZoneImageDelegate {
public:
    MenuTabBarController();
    ~MenuTabBarController() override;

    QWidget* view() const;
    QComboBox* barTypePopup() const { return m_oBarType; }
    View* barOptionsView() const { return m_oBarOptionsView; }
    View* barColorView() const { return m_oBarColorView; }
    View* barImageView() const { return m_oBarImageView; }
    // The pane shown in the options view, or none.
    View* barOption() const { return m_barOption; }
    ColorButton* backgroundColorButton() const { return m_oBackgroundColorButton; }
    ColorButton* textIconColorButton() const { return m_oTextIconColorButton; }
    ColorButton* selectedColorButton() const { return m_oSelectedColorButton; }
    WidgetDropZoneImage* regularImage() const { return m_oRegularImage; }
    QPushButton* restoreDefaultsButton() const { return m_restoreDefaults; }

    // The tab bar to edit (an iOSTabBar, else none): the controls show its values.
    void setItem(iOSView* item);
    iOSTabBar* currentItem() const { return m_currentItem.get(); }
    // Shows the pane of the bar type: the colours for 0, 2 and 4, the picture for 1, none else.
    void setBarOption(qint32 type);

    void changeBarType();
    void restoreDefaults();
    // Open the shared colour popover for one well; picked colours go to the
    // matching ...Changed().
    void changeColor();
    void changeTextColor();
    void changeSelectedColor();
    void colorChanged(const QColor& color);
    void textColorChanged(const QColor& color);
    void selectedColorChanged(const QColor& color);

    Image imageWidgetDropZoneImage(WidgetDropZoneImage* well) override;
    void widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath) override;
    void deleteWidgetDropZone(WidgetDropZoneImage* well) override;

private:
    void showColors();

    QPointer<View> m_oView;
    QComboBox* m_oBarType = nullptr;
    View* m_oBarOptionsView = nullptr;
    View* m_oBarColorView = nullptr;
    View* m_oBarImageView = nullptr;
    ColorButton* m_oBackgroundColorButton = nullptr;
    ColorButton* m_oTextIconColorButton = nullptr;
    ColorButton* m_oSelectedColorButton = nullptr;
    WidgetDropZoneImage* m_oRegularImage = nullptr;
    QPushButton* m_restoreDefaults = nullptr;
    View* m_barOption = nullptr;
    ControlPointer<iOSTabBar> m_currentItem;
};
