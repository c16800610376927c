#pragma once

#include "Platform/Error.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <memory>
#include <optional>

class GetHTTPFileDelegate;
struct HTTPRequest;

// One HTTP transfer with delegate calls: a download into a file (streamed to
// disk as it arrives, or gathered and written at the end), or a POST or DELETE
// whose answer may be kept in a file.
//
// A transfer keeps itself alive until its request ends, so a caller may drop
// its reference right after starting one. Calls reach the delegate on the main
// thread, never from inside the starting call.
//
// Only a 2xx answer is stored: any other status, a failed write and a file
// that cannot be created end as failures. Files are written atomically, so a
// failed transfer leaves nothing at the target path (never half a file that a
// later look would take for a complete one).
class GetHTTPFile : public std::enable_shared_from_this<GetHTTPFile> {
public:
    // Streamed downloads may be long recordings; gathered answers stay in memory.
    static constexpr qint64 MaxStreamedBytes = 4ll * 1024 * 1024 * 1024;
    static constexpr qint64 MaxGatheredBytes = 64ll * 1024 * 1024;

    static std::shared_ptr<GetHTTPFile> create();
    ~GetHTTPFile();
    GetHTTPFile(const GetHTTPFile&) = delete;
    GetHTTPFile& operator=(const GetHTTPFile&) = delete;

    // GET streamed into the file at path; any file there is removed first.
    void downloadAndSaveFileAtPath(const QString& path, const QString& url);
    // GET gathered and written to path at the end; any file there is removed first.
    void downloadFileAtPath(const QString& path, const QString& url);
    // GET gathered and written under the name in the temporary folder; any file there is removed first.
    void downloadFile(const QString& fileName, const QString& url);
    // POST of the XML text (UTF-8), the answer kept under the name in the temporary folder.
    void postRequestWithURL(const QString& url, const QString& xmlDocString, const QString& filename);
    // POST without a body; the answer goes to the file of an earlier request, if any.
    void postRequestWithURL(const QString& url);
    // POST of a form text (already encoded; other than ASCII becomes "?"),
    // asynchronous despite its name; the answer as for postRequestWithURL(url).
    void postSyncRequestWithURL(const QString& url, const QString& params);
    // DELETE, asynchronous despite its name; the answer as for postRequestWithURL(url).
    void deleteSyncRequestWithURL(const QString& url);
    // GET that waits for the whole answer and gives its body: nothing when
    // the request fails, the status is not 2xx or the body passes
    // MaxGatheredBytes; no delegate call. From another thread the caller
    // blocks; on the main thread the event loop runs meanwhile (no input),
    // since the answer is delivered there.
    std::optional<QByteArray> downloadFileSync(const QString& url);

    // The target file's name and path (empty: the answer is not kept).
    QString filename() const { return m_fileName; }
    QString completePath() const { return m_completePath; }
    bool saveFile() const { return m_saveFile; }
    int statusCode() const { return m_statusCode; }
    // The running request's handle, 0 when none runs.
    quint64 connection() const { return m_connection; }

    // Not owned; the owner clears it before it goes.
    GetHTTPFileDelegate* delegate() const { return m_delegate; }
    void setDelegate(GetHTTPFileDelegate* delegate) { m_delegate = delegate; }

    // Tests shorten the time a silent server is waited for (60 s otherwise).
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

private:
    GetHTTPFile() = default;
    void reset(bool saveFile);
    void setTarget(const QString& path);
    void setTargetInTemporaryFolder(const QString& fileName);
    void start(HTTPRequest& request);
    void failSoon(const Error& error);
    void headArrived(int status);
    void chunkArrived(const QByteArray& data);
    void ended(int status, const std::optional<Error>& error);
    void failed(const Error& error);

    QString m_fileName;
    QString m_completePath;
    bool m_saveFile = false;
    std::unique_ptr<QSaveFile> m_fileHandle;
    QByteArray m_dataFile;
    int m_statusCode = 0;
    bool m_headReported = false;
    std::optional<Error> m_targetError; // the target could not be named or opened
    std::optional<Error> m_writeError;  // a chunk could not be written
    quint64 m_connection = 0;
    GetHTTPFileDelegate* m_delegate = nullptr;
    int m_timeoutMs = 60000;
};
