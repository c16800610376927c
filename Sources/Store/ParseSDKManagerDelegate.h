#pragma once

#include "Platform/Error.h"

#include <QString>
#include <optional>

class ParseSDKManager;

// Follows the push of a local shop to the cloud.
class ParseSDKManagerDelegate {
public:
    virtual ~ParseSDKManagerDelegate() = default;
    // Just before the create call of the record with that name (none: no name).
    virtual void startPushing(const std::optional<QString>& name) = 0;
    // The record's create call failed; the push goes on with the next record.
    virtual void pushDidFail(const std::optional<QString>& name, const Error& error) {}
    // Once per push, after the last record; the manager's failures() tells
    // whether every record reached the cloud.
    virtual void pushDidFinish(ParseSDKManager* manager) = 0;
};
