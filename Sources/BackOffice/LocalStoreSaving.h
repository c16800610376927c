#pragma once

#include "Platform/Error.h"
#include "Store/StoreCategory.h"
#include "Store/StoreProduct.h"

#include <QString>
#include <functional>
#include <optional>

// Writes the local shop after a change made in the Store tab. A failed write
// keeps the old "Store.xml" and tells the user, so no edit is lost silently.
namespace LocalStoreSaving {

bool quickSave();

// The project's shop becomes a copy of the cloud shop: the categories and the
// products last read from the cloud for this project replace both of its
// lists together, so no product is left pointing at a category of the shop it
// replaced. Nothing is copied unless both lists were read after the program's
// last change in the cloud (CloudShopChanges). What a push left unsent stays,
// with the categories it uses, and a product the cloud holds without its price
// and description stays as the project has it. An opening copy leaves the
// project's shop alone while the cloud shop is still wholly empty, and the
// Store tab then shows the project's shop in place of the empty cloud lists
// (StoreEditorController::showOwnShopOverEmptyOnlineStore). Gives
// whether the copy was made and written. Records that only the project's shop
// held are said gone, in words, by the copy of an opening and by the first
// copy of the project's session: later copies follow the user's own changes in
// the cloud lists, which drop only what the user removed.
bool copyCloudShop(bool opening);

// Reads the cloud lists read before the last change (none when both are
// current), then copies them (copyCloudShop) when the Store tab
// still shows the cloud lists it showed as shown (StoreEditorController::
// cloudListsShown) and the project is the one that asked. copied hears
// whether the copy was made.
void followCloudShop(bool opening, quint64 shown, std::function<void(bool copied)> copied = {});

// An online edit as it went: the cloud lists the Store tab showed
// (StoreEditorController::cloudListsShown) and the project's products of the
// records sent, as they were then (copies).
struct CloudEditSent {
    quint64 shown = 0;
    QList<StoreProductPtr> own;
};
CloudEditSent cloudEditSent(const QList<StoreProductPtr>& products);
CloudEditSent cloudEditSent(const QList<StoreCategoryPtr>& categories);

// Records of the cloud lists whose edit (or new place) the cloud took: the
// project's shop holds them as sent (no list is copied: those read before the
// edit are out of date), and is written. Once the Store tab no longer shows
// the cloud lists it showed when the edit went out, the user may have edited
// the project's own shop since: a product the project's shop still holds takes
// the edit in place, in each field the project has not changed since it went,
// so that Send the Rest sends none of its older fields over the edit; a field
// changed there since keeps the project's later value. A product
// the cloud holds without its price and description (a push left it
// incomplete) keeps the project's for what the cloud lacks, to be sent.
void takeCloudEdits(const CloudEditSent& sent, const QList<StoreProductPtr>& products);
// The cloud took the place in its category the product was given there (the
// user's order, the first place among it), whatever the other saves of that
// order answered and whatever the tab shows now: the next copy takes it.
void notePlaced(const StoreProductPtr& product);
// Categories only while the tab shows the lists they were sent from.
void takeCloudEdits(const CloudEditSent& sent, const QList<StoreCategoryPtr>& categories);

// "1 category", "3 categories": the count with its noun in agreement.
QString categoryCount(qsizetype count);
QString productCount(qsizetype count);

// Every answer of the cloud shop comes here: the Store tab's cloud picture
// follows whether the server answers, and a refused call says so where it
// happened, with the message of that key and the server's words (an edit
// that did not reach the cloud stays on screen, so nothing is lost).
void cloudAnswered(const std::optional<Error>& error, const char* messageKey);

}
