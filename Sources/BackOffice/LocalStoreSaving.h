#pragma once

#include "Platform/Error.h"

#include <QString>
#include <optional>

// Writes the local shop after a change made in the Store tab. A failed write
// keeps the old "Store.xml" and tells the user, so no edit is lost silently.
namespace LocalStoreSaving {

bool quickSave();

// Every answer of the cloud shop comes here: the Store tab's cloud picture
// follows whether the server answers, and a refused call says so where it
// happened, with the message of that key and the server's words (an edit
// that did not reach the cloud stays on screen, so nothing is lost).
void cloudAnswered(const std::optional<Error>& error, const char* messageKey);

}
