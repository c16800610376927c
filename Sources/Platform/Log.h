#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Diagnostics are plain lines without levels, written to standard error.
void logLine(const QString& line);

// Collects the lines logged while it lives (tests read them back).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    QStringList lines() const;
    bool contains(const QString& text) const;

private:
    LogCapture* m_previous = nullptr;
    QStringList m_lines;
    friend void logLine(const QString& line);
};
