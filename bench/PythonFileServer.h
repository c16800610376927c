#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <cstdio>

// Python's standard HTTP server on 127.0.0.1 serving a folder, for benches
// that fetch over the loopback interface. baseURL() is empty when it did not
// start.
class PythonFileServer {
public:
    explicit PythonFileServer(const QString& folder)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start("python3", {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder});
        if (!m_process.waitForStarted(5000)) {
            std::fprintf(stderr, "python3 -m http.server did not start\n");
            return;
        }
        // Its first line names the port; it may come in pieces on a loaded machine.
        const QRegularExpression portLine("port (\\d+)");
        QByteArray output;
        QElapsedTimer clock;
        clock.start();
        while (!portLine.match(QString::fromUtf8(output)).hasMatch() && clock.elapsed() < 20000
               && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(200);
            output += m_process.readAll();
        }
        const QRegularExpressionMatch port = portLine.match(QString::fromUtf8(output));
        if (port.hasMatch())
            m_baseURL = "http://127.0.0.1:" + port.captured(1);
        else
            std::fprintf(stderr, "python3 -m http.server named no port in 20 s: %s\n", output.constData());
    }
    // Stops the server before the folder it serves can go (declare the folder first).
    ~PythonFileServer()
    {
        m_process.kill();
        if (!m_process.waitForFinished(10000))
            std::fprintf(stderr, "python3 -m http.server did not end in 10 s\n");
    }

    QString baseURL() const { return m_baseURL; }

private:
    QProcess m_process;
    QString m_baseURL;
};
