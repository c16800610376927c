#pragma once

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
        if (!m_process.waitForStarted(5000) || !m_process.waitForReadyRead(5000)) {
            std::fprintf(stderr, "python3 -m http.server did not start\n");
            return;
        }
        const QRegularExpressionMatch port =
            QRegularExpression("port (\\d+)").match(QString::fromUtf8(m_process.readAll()));
        if (port.hasMatch())
            m_baseURL = "http://127.0.0.1:" + port.captured(1);
    }
    ~PythonFileServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    QString baseURL() const { return m_baseURL; }

private:
    QProcess m_process;
    QString m_baseURL;
};
