#pragma once

#include <QString>

// Why a file could not be read or written, in a user's words, from the
// system's error number as the failed call left it: "the disk is full", not
// "No space left on device". A number without words of its own gives the
// system's text; 0 (no number was left) gives a plain "it could not be
// written in full".
QString fileFailureReason(int errnum);
