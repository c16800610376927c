#pragma once

#include "Platform/Error.h"

#include <QtGlobal>

class GetHTTPFile;

// Told of a file transfer's progress and end, on the main thread. Every operation is optional.
class GetHTTPFileDelegate {
public:
    virtual ~GetHTTPFileDelegate() = default;
    // The answer's head arrived with this HTTP status.
    virtual void getHTTPFile(GetHTTPFile* file, int statusCode) {}
    // A chunk of the body arrived and was stored; its own length, not the running total.
    virtual void getHTTPFileDidReceiveDataSize(GetHTTPFile* file, qint64 size) {}
    // The body is complete and stored.
    virtual void fileDownloaded(GetHTTPFile* file) {}
    // The transfer failed; nothing was stored at the target.
    virtual void getHTTPFile(GetHTTPFile* file, const Error& error) {}
};
