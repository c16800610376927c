#pragma once

#include "Platform/Error.h"

#include <QVariantList>

class DataManager;

// How a data manager tells its module or preview screen about a fetch. Every
// operation is optional: one a delegate does not override is skipped.
class DataManagerDelegate {
public:
    virtual ~DataManagerDelegate() = default;

    // A fetch was merged, sorted and saved; the manager's list holds the new state.
    virtual void dataReceived(DataManager* manager) {}
    // The transfer failed; the error is the HTTP client's, unchanged.
    virtual void dataManager(DataManager* manager, const Error& error) {}
    // Declared for lists of categories; no feed manager sends them.
    virtual void dataManager(DataManager* manager, const QVariantList& categories) {}
    virtual void dataManagerCategoriesFailed(DataManager* manager, const Error& error) {}
};
