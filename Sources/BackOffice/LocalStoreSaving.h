#pragma once

#include <QString>

// Writes the local shop after a change made in the Store tab. A failed write
// keeps the old "Store.xml" and tells the user, so no edit is lost silently.
namespace LocalStoreSaving {

bool quickSave();

// Tells the user that a change did not reach the cloud shop; the change stays
// on screen, so nothing is lost.
void showCloudFailure(const QString& description);

}
