/*
 * Canned answers for LocalHttpServer routes, such as whole PNG bodies, a 401 with a Basic
 * challenge, an answer that never comes and bodies sent in timed pieces, plus readers for what a
 * download leaves on disk. Each helper returns a plain Answer value that a test may still change
 * before routing it.
 */
#pragma once

// Answers and helpers shared by the download tests.

#include "Platform/HTTPClient.h"
#include "support/LocalHttpServer.h"
#include "support/PngBytes.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

namespace DownloadFixtures {

using Answer = LocalHttpServer::Answer;

inline QByteArray png(const QColor& color, const QSize& size = QSize(8, 8))
{
    return pngOfColour(color, size, QImage::Format_ARGB32);
}

inline Answer pngAnswer(const QColor& color = Qt::red)
{
    return Answer::text(png(color), 200, "image/png");
}

inline Answer challengeAnswer()
{
    Answer answer = Answer::text("sign in first", 401);
    answer.headers.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Basic realm=\"pictures\"")));
    return answer;
}

inline Answer stallAnswer()
{
    Answer answer;
    answer.stall = true;
    return answer;
}

// The first piece at once, the rest only after pauseMs.
inline Answer stopsMidway(const QByteArray& body, int pauseMs)
{
    Answer answer = Answer::text(body, 200, "image/png");
    // Half the body, rounded down but at least 1, so even an empty or one-byte body gets a
    // positive piece size; a 100-byte body sends 50 bytes before the pause.
    answer.pieceBytes = qMax(1, int(body.size()) / 2);
    answer.pieceDelayMs = pauseMs;
    return answer;
}

inline Answer trickle(const QByteArray& body, int pieces, int pauseMs)
{
    Answer answer = Answer::text(body, 200, "image/png");
    // Ceiling division so that the given number of pieces covers the whole body: 100 bytes in 6
    // pieces gives (100 + 5) / 6 = 17 bytes a piece, with 15 in the last. pieces must be positive.
    answer.pieceBytes = int(body.size() + pieces - 1) / pieces;
    answer.pieceDelayMs = pauseMs;
    return answer;
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file yields an empty array, so it never equals a real PNG body.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList filesIn(const QString& folder)
{
    // Hidden entries are included, so a dot-file left behind still counts against an
    // expected-empty folder.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Tests of TLS failures use an untrusted server; the test authority is trusted once.
inline void trustTestAuthority()
{
    // The function-local static builds a throwaway server only on the first call, just to read its
    // CA certificate; adding it to the shared client still runs on every call.
    static const QSslCertificate ca = LocalHttpServer(LocalHttpServer::Scheme::Https).caCertificate();
    HTTPClient::shared().addTrustedCertificate(ca);
}

}
