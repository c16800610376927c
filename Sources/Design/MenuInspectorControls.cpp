/*
 * Small builders and helpers shared by the menu-style inspectors: widgets at fixed inspector
 * coordinates, the colour popover hookup, picture-well setup and teardown, the title fallback, and
 * keeping a slider and its field in step. None of them keeps state of its own.
 */
#include "Design/MenuInspectorControls.h"

#include "Canvas/DisplayController.h"
#include "Canvas/WidgetDropZoneImage.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/ColorButton.h"
#include "Extensions/StringExtensions.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/ColorPopover.h"
#include "Platform/View.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace MenuInspectorControls {

ColorButton* colorRow(const QString& caption, int y, View* body, const QString& name)
{
    // The caption sits 4 below the row's top, so it lines up with the 28-high well.
    InspectorLayout::label(caption, QRect(16, y + 4, 150, 20), body);
    auto* well = new ColorButton(body);
    well->setObjectName(name);
    well->setGeometry(192, y, 52, 28);
    return well;
}

void openPopover(ColorButton* well, const QColor& current, QObject* owner, std::function<void(const QColor&)> apply)
{
    // The well and apply are copied into the callback, so the well shows each pick before apply
    // receives it.
    ColorPopover::shared()->showRelativeToWidget(well, current.isValid() ? current : QColor(Qt::white), owner,
                                                 [well, apply](const QColor& color) {
                                                     well->setColor(color);
                                                     apply(color);
                                                 });
}

WidgetDropZoneImage* pictureWell(const QString& caption, const QRect& frame, View* body, const QString& name,
                                 WidgetDropZoneImageDelegate* delegate, WidgetDropZoneImageDataSource* dataSource)
{
    if (!caption.isEmpty())
        InspectorLayout::label(caption, QRect(frame.x(), frame.y() - 24, std::max(frame.width(), 244 - frame.x()), 20), body);
    auto* well = new WidgetDropZoneImage(QRectF(frame));
    well->setObjectName(name);
    well->setIconSize(28);
    well->setFontSize(11);
    body->addSubview(well);
    well->setDelegate(delegate);
    well->setDataSource(dataSource);
    return well;
}

void dashWell(WidgetDropZoneImage* well)
{
    well->setBackgroundColor(Qt::white);
    well->setShowImage(0);
    well->setDash_1(5);
    well->setDash_2(2);
    well->setDash_width(0.7);
}

void releaseWell(WidgetDropZoneImage* well)
{
    if (!well)
        return;
    well->setDelegate(nullptr);
    well->setDataSource(nullptr);
}

QPushButton* button(const QString& title, const QRect& frame, View* body, const QString& name)
{
    auto* button = new QPushButton(title, body);
    button->setObjectName(name);
    button->setGeometry(frame);
    return button;
}

void refreshPreview()
{
    DisplayController::sharedController()->refresh();
}


QString menuTitle(iOSSimpleView* screen, const QString& title, const std::function<void(const QString&)>& adopt)
{
    // A null title counts as missing and an empty one does not, so "" comes back as it is.
    if (!title.isNull())
        return title;
    const QString header = screen ? screen->headerTitle() : QString();
    // For example, with no menu title and the header "Home", the result is "Home", which the menu
    // also takes.
    if (!header.isNull()) {
        adopt(header);
        return header;
    }
    const QString fallback = QStringLiteral("Menu");
    if (screen)
        screen->setHeaderTitle(fallback);
    return fallback;
}

qint32 integerOf(const QLineEdit* field)
{
    return StringExtensions::leadingInteger(field->text());
}

qint32 slid(QSlider* slider, QLineEdit* field)
{
    const qint32 value = slider->value();
    field->setText(QString::number(value));
    return value;
}

qint32 typed(QLineEdit* field, QSlider* slider)
{
    const qint32 value = integerOf(field);
    // QSlider clamps to its range, yet the typed number is returned: 500 typed against 0…100
    // leaves the slider at 100 and returns 500. The blocker keeps the slider's handler from
    // writing 100 back into the field.
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
    return value;
}

}
