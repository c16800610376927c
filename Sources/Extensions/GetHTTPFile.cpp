#include "Extensions/GetHTTPFile.h"

#include "Extensions/DownloadedFile.h"
#include "Extensions/GetHTTPFileDelegate.h"
#include "Platform/AppFolders.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSemaphore>
#include <QThread>

namespace {

// Form texts are sent as ASCII: anything else becomes one "?" per character.
QByteArray lossyASCII(const QString& text)
{
    QByteArray bytes;
    for (const char32_t code : text.toUcs4())
        bytes += code < 128 ? char(code) : '?';
    return bytes;
}

HTTPRequest bodyRequest(const QByteArray& method, const QString& url, const QByteArray& body,
                        const QByteArray& contentType, bool withLength)
{
    HTTPRequest request;
    request.method = method;
    request.url = QUrl(url);
    request.form = HTTPRequest::Form::Raw;
    request.body = body;
    request.contentType = contentType;
    if (withLength)
        request.headers.append({"Content-Length", QByteArray::number(int(body.size()))});
    return request;
}

}

std::shared_ptr<GetHTTPFile> GetHTTPFile::create()
{
    return std::shared_ptr<GetHTTPFile>(new GetHTTPFile);
}

GetHTTPFile::~GetHTTPFile()
{
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
}

void GetHTTPFile::reset(bool saveFile)
{
    // One request at a time: a new one never shares the last one's buffer or file.
    if (m_connection)
        HTTPClient::shared().cancel(m_connection);
    m_connection = 0;
    if (m_fileHandle)
        m_fileHandle->cancelWriting();
    m_fileHandle.reset();
    m_saveFile = saveFile;
    m_dataFile.clear();
    m_statusCode = 0;
    m_headReported = false;
    m_targetError.reset();
    m_writeError.reset();
}

void GetHTTPFile::setTarget(const QString& path)
{
    m_completePath = path;
    m_fileName = QFileInfo(path).fileName();
}

void GetHTTPFile::setTargetInTemporaryFolder(const QString& fileName)
{
    QString path;
    if (const auto error = DownloadedFile::pathInFolder(AppFolders::tempPath(), fileName, &path))
        m_targetError = error;
    m_fileName = fileName;
    m_completePath = path;
}

void GetHTTPFile::downloadAndSaveFileAtPath(const QString& path, const QString& url)
{
    reset(true);
    setTarget(path);
    QFile::remove(path);
    // Written beside the target and renamed at the end, so the path never
    // holds half a download.
    m_fileHandle = std::make_unique<QSaveFile>(path);
    if (!m_fileHandle->open(QIODevice::WriteOnly))
        m_targetError = Error{DownloadedFile::ErrorDomain, DownloadedFile::NotWritten,
                              Localized("DOWNLOAD_FILE_NOT_WRITTEN").arg(path, m_fileHandle->errorString())};
    HTTPRequest request;
    request.url = QUrl(url);
    request.maxBodyBytes = MaxStreamedBytes;
    start(request);
}

void GetHTTPFile::downloadFileAtPath(const QString& path, const QString& url)
{
    reset(false);
    setTarget(path);
    QFile::remove(path);
    HTTPRequest request;
    request.url = QUrl(url);
    start(request);
}

void GetHTTPFile::downloadFile(const QString& fileName, const QString& url)
{
    reset(false);
    setTargetInTemporaryFolder(fileName);
    if (!m_completePath.isEmpty())
        QFile::remove(m_completePath);
    HTTPRequest request;
    request.url = QUrl(url);
    start(request);
}

void GetHTTPFile::postRequestWithURL(const QString& url, const QString& xmlDocString, const QString& filename)
{
    reset(false);
    setTargetInTemporaryFolder(filename);
    HTTPRequest request = bodyRequest("POST", url, xmlDocString.toUtf8(), "application/xml", true);
    start(request);
}

void GetHTTPFile::postRequestWithURL(const QString& url)
{
    reset(false);
    HTTPRequest request = bodyRequest("POST", url, {}, "application/xml", false);
    start(request);
}

void GetHTTPFile::postSyncRequestWithURL(const QString& url, const QString& params)
{
    reset(false);
    HTTPRequest request = bodyRequest("POST", url, lossyASCII(params), "application/x-www-form-urlencoded", true);
    start(request);
}

void GetHTTPFile::deleteSyncRequestWithURL(const QString& url)
{
    reset(false);
    HTTPRequest request;
    request.method = "DELETE";
    request.url = QUrl(url);
    start(request);
}

std::optional<QByteArray> GetHTTPFile::downloadFileSync(const QString& url)
{
    HTTPRequest request;
    request.url = QUrl(url);
    request.idleTimeoutMs = m_timeoutMs;
    request.maxBodyBytes = MaxGatheredBytes;
    struct Answer {
        QSemaphore done;
        std::optional<QByteArray> body;
    };
    const auto answer = std::make_shared<Answer>();
    const bool onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(onMainThread ? &loop : nullptr);
    HTTPClient::shared().send(request, [answer, waiting](const HTTPResponse& response, const std::optional<Error>& error) {
        if (!error)
            answer->body = response.body;
        answer->done.release();
        if (waiting)
            waiting->quit();
    });
    if (onMainThread) {
        // The completion cannot have run yet: it never runs inside send().
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        answer->done.acquire();
    }
    return answer->body;
}

void GetHTTPFile::start(HTTPRequest& request)
{
    if (m_targetError) {
        failSoon(*m_targetError);
        return;
    }
    request.idleTimeoutMs = m_timeoutMs;
    if (!m_saveFile)
        request.maxBodyBytes = MaxGatheredBytes;
    const std::weak_ptr<GetHTTPFile> weak = weak_from_this();
    request.head = [weak](int status) {
        if (const auto self = weak.lock())
            self->headArrived(status);
    };
    request.chunk = [weak](const QByteArray& data) {
        if (const auto self = weak.lock())
            self->chunkArrived(data);
    };
    // The completion holds the transfer until the request ends.
    m_connection = HTTPClient::shared().send(request, [self = shared_from_this()](const HTTPResponse& response, const std::optional<Error>& error) {
        self->m_connection = 0;
        self->ended(response.status, error);
    });
}

void GetHTTPFile::failSoon(const Error& error)
{
    MainThread::post([self = shared_from_this(), error] { self->failed(error); });
}

void GetHTTPFile::headArrived(int status)
{
    m_statusCode = status;
    m_headReported = true;
    if (m_delegate)
        m_delegate->getHTTPFile(this, status);
}

void GetHTTPFile::chunkArrived(const QByteArray& data)
{
    if (m_writeError)
        return;
    if (m_saveFile) {
        if (m_fileHandle->write(data) != data.size()) {
            m_writeError = Error{DownloadedFile::ErrorDomain, DownloadedFile::NotWritten,
                                 Localized("DOWNLOAD_FILE_NOT_WRITTEN").arg(m_completePath, m_fileHandle->errorString())};
            // Not from inside the client's read: the request is dropped from the event loop.
            MainThread::post([self = shared_from_this()] {
                if (!self->m_connection)
                    return; // it ended meanwhile and reported the error
                HTTPClient::shared().cancel(self->m_connection);
                self->m_connection = 0;
                self->failed(*self->m_writeError);
            });
            return;
        }
    } else {
        m_dataFile += data;
    }
    if (m_delegate)
        m_delegate->getHTTPFileDidReceiveDataSize(this, data.size());
}

void GetHTTPFile::ended(int status, const std::optional<Error>& error)
{
    if (!m_headReported && status != 0)
        headArrived(status);
    if (error) {
        failed(*error);
        return;
    }
    if (m_writeError) {
        failed(*m_writeError);
        return;
    }
    std::optional<Error> writeError;
    if (m_saveFile) {
        if (!m_fileHandle->commit())
            writeError = Error{DownloadedFile::ErrorDomain, DownloadedFile::NotWritten,
                               Localized("DOWNLOAD_FILE_NOT_WRITTEN").arg(m_completePath, m_fileHandle->errorString())};
        m_fileHandle.reset();
    } else if (!m_completePath.isEmpty()) {
        writeError = DownloadedFile::write(m_completePath, m_dataFile);
    }
    m_dataFile.clear();
    if (writeError) {
        failed(*writeError);
        return;
    }
    if (m_delegate)
        m_delegate->fileDownloaded(this);
}

void GetHTTPFile::failed(const Error& error)
{
    if (m_fileHandle)
        m_fileHandle->cancelWriting();
    m_fileHandle.reset();
    m_dataFile.clear();
    if (m_delegate)
        m_delegate->getHTTPFile(this, error);
}
