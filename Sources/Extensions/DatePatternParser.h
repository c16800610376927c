#pragma once

#include <QDateTime>
#include <QString>

// Reads date texts with fixed Unicode (UTS #35) date patterns in the
// "en_US_POSIX" locale, strictly (not leniently), and only when the pattern
// reads the whole text. A text without a zone is read in the local time zone.
//
// ICU formatters are costly to build and not safe to share between threads,
// so each thread keeps one per pattern for its whole life.
class DatePatternParser {
public:
    // The instant read; an invalid QDateTime when the pattern does not read
    // the whole text.
    static QDateTime parse(const QString& text, const QString& pattern);
};
