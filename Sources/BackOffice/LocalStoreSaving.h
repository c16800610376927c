#pragma once

// Writes the local shop after a change made in the Store tab. A failed write
// keeps the old "Store.xml" and tells the user, so no edit is lost silently.
namespace LocalStoreSaving {

bool quickSave();

}
