#pragma once

#include <QList>

namespace MutableArrayExtensions {

// Moves the entry at `from` to the drop position `toIndex`: it ends up just
// before the entry that stood at `toIndex` (last when `toIndex` is the count).
// Indices outside the list leave it unchanged.
template <typename T>
void switchItemIndex(QList<T>& list, int from, int toIndex)
{
    if (from < 0 || from >= list.size() || toIndex < 0 || toIndex > list.size())
        return;
    const T entry = list.at(from);
    if (from < toIndex) {
        list.insert(toIndex, entry);
        list.removeAt(from);
    } else {
        list.removeAt(from);
        list.insert(toIndex, entry);
    }
}

} // namespace MutableArrayExtensions
