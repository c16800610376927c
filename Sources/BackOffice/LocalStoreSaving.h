#pragma once

#include "Platform/Error.h"

#include <QString>
#include <optional>

// Writes the local shop after a change made in the Store tab. A failed write
// keeps the old "Store.xml" and tells the user, so no edit is lost silently.
namespace LocalStoreSaving {

bool quickSave();

// The project's shop becomes a copy of the cloud shop, whole: the categories
// and the products last read from the cloud for this project replace both of
// its lists together, so no product is left pointing at a category of the
// shop it replaced. Nothing is copied while the cloud's categories were never
// read. Gives whether the copy was made and written. Records that only the
// project's shop held are said gone, in words, by the copy of an opening and
// by the first copy of the project's session: later copies follow the user's
// own changes in the cloud lists, which drop only what the user removed.
bool copyCloudShop(bool opening);

// "1 category", "3 categories": the count with its noun in agreement.
QString categoryCount(qsizetype count);
QString productCount(qsizetype count);

// Every answer of the cloud shop comes here: the Store tab's cloud picture
// follows whether the server answers, and a refused call says so where it
// happened, with the message of that key and the server's words (an edit
// that did not reach the cloud stays on screen, so nothing is lost).
void cloudAnswered(const std::optional<Error>& error, const char* messageKey);

}
