#pragma once

#include "Platform/SftpConnection.h"
#include "Publish/PublishStage.h"
#include "WebServices/OrvalisWebAPI.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The wizard stage that copies the open project to the folder the maker's
// server named for the app ("tmp_path") over SFTP, one file at a time, and then
// has the server validate the upload, for the app stores ("prod") or for the
// companion player ("test"). It starts by itself when the wizard shows it and
// moves the wizard on when the validation has answered.
//
// What is copied, in order: the remote "Images/" folder, the template's
// images that the project's settings use, the project's images (so a project
// image replaces a template image of the same name), then "Settings",
// "Database.xml" and "Store.xml".
//
// The folder is checked before anything is written: a name with "..", or one
// that the server resolves (links included) outside the folder the account
// starts in, is refused. "Settings" arrives readable by the account only.
//
// Stop cancels the transfer in flight and goes back one stage. A connection
// that fails or is lost (the first dead request ends the run), one deadline
// for the whole run, files that could not be sent or a refused validation
// stop the run with the reason shown; Retry starts a fresh run, Back leaves.
class PublishTransferController : public PublishStage, public OrvalisWebAPIDelegate {
    Q_OBJECT
public:
    explicit PublishTransferController(QWidget* parent = nullptr);
    ~PublishTransferController() override;

    std::optional<bool> canContinue() const override { return false; }
    std::optional<bool> canGoBack() const override { return m_failed; }
    void didProgressToStage() override;

    // A new run: a fresh list and connection, the stop flag cleared.
    void startUpload();
    // The upload entries under a folder, depth first, a folder's entry before
    // its contents; ".svn" folders, ".DS_Store" files and symbolic links are
    // left out. "filename" is the path below rootPath, starting with "/";
    // "source" is the root.
    static QList<QVariantMap> filesAtPath(const QString& path, const QString& rootPath);
    // The stop control's action.
    void stopUpload();
    void setUploadStatus(const QString& text);

    // The host-key question of a first connection; a dialog by default.
    void setHostKeyPrompt(SftpConnection::HostKeyPrompt prompt) { m_hostKeyPrompt = std::move(prompt); }
    // Tests shorten the waits of the runs started from now on: one request's
    // silence before the session counts as lost, and the whole run (0: two
    // minutes and a minute per 2 MB to send).
    void setTimeouts(int requestTimeoutMs, int deadlineMs);

    // Why the folder the server named cannot take the upload, judged on its
    // text alone; nothing when it may be tried.
    static std::optional<QString> uploadFolderProblem(const QString& folder);
    // Whether resolved lies in root or below it (both absolute server paths).
    static bool isInside(const QString& resolved, const QString& root);

    const QList<QVariantMap>& filesToCopy() const { return m_filesToCopy; }
    bool isUploading() const { return m_isUploading; }
    QLabel* oUploadStatus() const { return m_oUploadStatus; }
    QLabel* oTranfertStatus() const { return m_oTranfertStatus; }
    QProgressBar* oUploadProgress() const { return m_oUploadProgress; }
    QLabel* errorMessage() const { return m_errorMessage; }
    QPushButton* retryButton() const { return m_retryButton; }
    QPushButton* stopButton() const { return m_stopButton; }

Q_SIGNALS:
    // Every status the stage shows, in order (the status line keeps the last).
    void uploadStatusChanged(const QString& text);

private:
    void resolveUploadFolder();
    void makeUploadFolder(const QString& root);
    void useUploadFolder(const QString& root, const QString& resolved);
    void connectionLost(const QString& text);
    void createFileOrDirectory();
    void uploadNextFile();
    void uploadDidFinish();
    void uploadDidCanceled();
    void validateUpload();
    void progressToNextStage();
    void revertToPreviousPage();
    void fail(const QString& text);
    void setFailed(bool failed);
    void setSpinning(bool spinning);
    QString localPath(const QVariantMap& entry) const;
    QString remotePath(const QVariantMap& entry) const;
    // Whether a callback belongs to the run under way.
    bool isCurrentRun(quint64 run) const { return run == m_run; }

    OrvalisWebAPI m_orvalisWebAPI;
    QList<QVariantMap> m_filesToCopy;
    std::unique_ptr<SftpConnection> m_connection;
    SftpConnection::HostKeyPrompt m_hostKeyPrompt;
    QString m_rootPath;
    QString m_uploadPath;
    QString m_sftpServer;
    QStringList m_failedFiles;
    QString m_firstFailure; // the server's reason for the first file that failed
    // Notes a file that was not sent, with the reason of the first one.
    void noteFailedFile(const QString& filename, const Error& error);
    quint64 m_run = 0;
    int m_requestTimeoutMs = SftpConnection::DefaultRequestTimeoutMs;
    int m_deadlineMs = 0;
    QTimer* m_deadline = nullptr;
    bool m_stopUpload = false;
    bool m_isUploading = false;
    bool m_failed = false;

    QLabel* m_oUploadStatus = nullptr;
    QLabel* m_oTranfertStatus = nullptr;
    QProgressBar* m_oUploadProgress = nullptr;
    QLabel* m_errorMessage = nullptr;
    QPushButton* m_retryButton = nullptr;
    QPushButton* m_stopButton = nullptr;
};
