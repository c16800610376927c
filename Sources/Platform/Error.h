#pragma once

#include <QString>

// An error value as the services and models hand it to their callers.
struct Error {
    QString domain;
    int code = 0;
    QString description;

    bool operator==(const Error&) const = default;
};
