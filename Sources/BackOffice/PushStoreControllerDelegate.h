#pragma once

class PushStoreController;

// Hears the end of a push of the local shop to the cloud.
class PushStoreControllerDelegate {
public:
    virtual ~PushStoreControllerDelegate() = default;
    // Once, after "Finished": the cloud shop now holds what was pushed.
    virtual void pushStoreDidFinish(PushStoreController* controller) = 0;
};
