#pragma once

#include "Platform/Error.h"

#include <QString>
#include <optional>

class InstagramManager;

// How the Instagram manager tells the Instagram screen about its requests.
class InstagramManagerDelegate {
public:
    virtual ~InstagramManagerDelegate() = default;

    // The search answered: the id of the account of that name (in any case),
    // or nothing when the answer holds none.
    virtual void searchUserReceived(InstagramManager* manager, const std::optional<QString>& userID) {}
    virtual void searchUserDidFail(InstagramManager* manager, const Error& error) {}
    // The recent photos replaced the list (or a transfer of the owner's ended).
    virtual void dataReceived(InstagramManager* manager) {}
    // The photos could not be fetched; the list stayed.
    virtual void dataManager(InstagramManager* manager, const Error& error) {}
};
