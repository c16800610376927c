#pragma once

#include <QList>
#include <QString>
#include <optional>

class QMimeData;
class QPoint;
class QRect;
class QWidget;

// The dragging of a table's rows to a new place, as the inspectors' tables
// do it: the drag carries {"StartingRow": the first dragged row} as an XML
// property list under the table's own type, and a drop moves that one entry.
namespace RowDrag {

void write(QMimeData* pasteboard, const QString& type, qint64 row);
// The dragged row and the drop row, when the drag carries one of the type
// and both are places of a list of count entries (the drop row may be count:
// after the last); nothing otherwise.
std::optional<std::pair<qsizetype, qsizetype>> move(const QMimeData* pasteboard, const QString& type, qsizetype to,
                                                    qsizetype count);
// Starts the drag of the data from the widget, showing the row's picture.
void start(QWidget* source, QMimeData* pasteboard, const QRect& row, const QPoint& pressed);

// Moves the entry at from so that it lands at the drop row to: before the
// entry that was at to (from < to: it ends at to - 1).
template <class T>
void moveEntry(QList<T>& list, qsizetype from, qsizetype to)
{
    const T entry = list.at(from);
    if (from < to) {
        list.insert(to, entry);
        list.removeAt(from);
    } else {
        list.removeAt(from);
        list.insert(to, entry);
    }
}

}
