/*
 * Writes each log line to standard error or, while a LogCapture lives, to the newest capture
 * instead. Captures nest as a stack: each one saves the capture before it and restores it when
 * destroyed.
 */
#include "Platform/Log.h"

#include <QMutex>
#include <cstdio>

namespace {
QMutex logMutex;
LogCapture* activeCapture = nullptr;
}

void logLine(const QString& line)
{
    QMutexLocker lock(&logMutex);
    if (activeCapture) {
        activeCapture->m_lines.append(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

LogCapture::LogCapture()
{
    QMutexLocker lock(&logMutex);
    m_previous = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&logMutex);
    // Restoring the saved capture assumes captures end in the reverse of the order they began.
    activeCapture = m_previous;
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&logMutex);
    return m_lines;
}

bool LogCapture::contains(const QString& text) const
{
    const QStringList all = lines();
    for (const QString& line : all)
        if (line.contains(text))
            return true;
    return false;
}
