#pragma once

#include <QObject>

class QWidget;

// In a scrolled column of controls the wheel scrolls the column: a slider,
// spin box or pop-up takes the wheel only while it has the keyboard focus,
// as desktop forms do, so a turn of the wheel never edits a value that merely
// passed under the pointer. One application filter serves every column, and
// reaches controls made after the column too.
class WheelScrollsColumn : public QObject {
    Q_OBJECT
public:
    // Marks the widget as such a column (the scroll view or anything inside it
    // that holds the controls).
    static void install(QWidget* column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WheelScrollsColumn() = default;
};
