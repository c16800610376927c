#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <memory>
#include <optional>

class FlippedView;
class ProgressOverlay;
class QLabel;
class QRect;
class QWidget;
class ScrollView;
class StoreCollectionTableView;

// The face shared by the shop lists: the table of rows on the left and, on
// the right, a scrolling column whose document holds the list's form.
namespace StoreListLayout {

struct Parts {
    QWidget* mainView = nullptr;
    StoreCollectionTableView* table = nullptr;
    ScrollView* scrollView = nullptr;
    FlippedView* document = nullptr;
    // The "Updating" overlay of the cloud lists while they wait for the service.
    QPointer<ProgressOverlay> overlay;
};

Parts make(const QString& name);

// The one form of a kind is shared by two lists: the list being shown takes
// it into its own column.
void hostForm(const Parts& parts, QWidget* form);

// Shows the list's "Updating" overlay once, however many calls wait; dismisses it.
void showOverlay(Parts& parts);
void dismissOverlay(Parts& parts);

// A field's caption in the forms, from its text key.
QLabel* formLabel(QWidget* parent, const QString& key, const QRect& frame);

// Whether one of the listed records has that object id.
template <typename Record>
bool holdsObjectId(const QList<std::shared_ptr<Record>>& records, const std::optional<QString>& objectId)
{
    return std::any_of(records.cbegin(), records.cend(),
                       [&](const std::shared_ptr<Record>& record) { return record->objectId() == objectId; });
}

}
