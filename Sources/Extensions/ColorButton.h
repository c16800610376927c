#pragma once

#include <QColor>
#include <QPushButton>

// The colour well of the inspectors: a push button whose face shows a swatch
// of the chosen colour, 12 points smaller than the button each way, enabled
// or not. The colour itself is not kept; the owner keeps it and opens its
// ColorPopover on clicked().
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);

    // A button of 12 points or less in a direction shows no swatch.
    void setColor(const QColor& color);
};
