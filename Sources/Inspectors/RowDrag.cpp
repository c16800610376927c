/*
 * Encodes a dragged row's index into mime data, checks it against the list on drop, and runs the
 * platform drag. write stores the row under the table's type, move reads it back against the
 * list's size, and start shows the row's picture under the pointer.
 */
#include "Inspectors/RowDrag.h"

#include "Platform/PropertyList.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace {
namespace rowdrag {
const QString kStartingRow = QStringLiteral("StartingRow");
} // namespace rowdrag
}

namespace RowDrag {

void write(QMimeData* pasteboard, const QString& type, qint64 row)
{
    // The row is kept in a one-key map so it travels as an XML property list.
    pasteboard->setData(type, PropertyList::toXml(QVariantMap{{rowdrag::kStartingRow, row}}));
}

std::optional<std::pair<qsizetype, qsizetype>> move(const QMimeData* pasteboard, const QString& type, qsizetype to,
                                                    qsizetype count)
{
    if (!pasteboard || !pasteboard->hasFormat(type))
        return std::nullopt;
    const std::optional<QVariant> plist = PropertyList::fromData(pasteboard->data(type));
    if (!plist)
        return std::nullopt;
    const QVariant starting = plist->toMap().value(rowdrag::kStartingRow);
    bool ok = false;
    const qint64 from = starting.toLongLong(&ok);
    // The row comes from outside the program's own data: a drag from
    // elsewhere could name any row.
    if (!ok || from < 0 || from >= count || to < 0 || to > count)
        return std::nullopt;
    return std::pair<qsizetype, qsizetype>(qsizetype(from), to);
}

void start(QWidget* source, QMimeData* pasteboard, const QRect& row, const QPoint& pressed)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(pasteboard);
    drag->setPixmap(source->grab(row));
    drag->setHotSpot(pressed - row.topLeft());
    // exec blocks until the drop or cancel and offers only a move. The hot spot keeps the picture
    // where it was grabbed: a press at (30, 100) in a row whose top left is (0, 72) gives a hot
    // spot of (30, 28).
    drag->exec(Qt::MoveAction);
}

}
