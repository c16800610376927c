#include "Publish/PublishTransferController.h"

#include "App/OneProject.h"
#include "Extensions/StringExtensions.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/PropertyList.h"
#include "Publish/PublishManager.h"
#include "Publish/UploadAccount.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {
namespace publishtransfer {

const QString kFilename = QStringLiteral("filename");
const QString kSource = QStringLiteral("source");

// The template's shop and catalog pictures: a project holds its own copies
// from its creation, and its shop and catalogs name only those it keeps, so
// the template's would publish pictures of records the user deleted.
QList<QVariantMap> withoutRecordPictures(QList<QVariantMap> entries)
{
    entries.removeIf([](const QVariantMap& entry) {
        QString name = entry.value(kFilename).toString();
        while (name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        for (const QLatin1String folder : {QLatin1String("Images/Store"), QLatin1String("Images/Catalogs")}) {
            if (name == folder || name.startsWith(folder + QLatin1Char('/')))
                return true;
        }
        return false;
    });
    return entries;
}

PublishManager& session()
{
    return PublishManager::sharedManager();
}

// The connection is gone: every step behind would fail the same way.
bool sessionGone(const Error& error)
{
    return error.code == SftpConnection::SessionLost || error.code == SftpConnection::NotConnected;
}

// Two paths joined as path components: one slash between them, a trailing
// slash of the second kept.
QString joinedPath(const QString& first, const QString& second)
{
    QString head = first;
    while (head.endsWith(QLatin1Char('/')) && head.size() > 1)
        head.chop(1);
    QString tail = second;
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    if (head.isEmpty())
        return tail;
    if (tail.isEmpty())
        return head;
    return head == QLatin1String("/") ? head + tail : head + QLatin1Char('/') + tail;
}

QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

void collectTexts(const QVariant& value, QSet<QString>& into)
{
    StringExtensions::forEachText(value, [&into](const QString& text) {
        into.insert(text);
        if (text.contains(QLatin1Char('/')))
            into.insert(text.section(QLatin1Char('/'), -1));
    });
}

// Whether the settings' texts name the picture: by its name or its path
// below Images, by its name without the extension, as a module's menu icon
// ("<module or kind>_256.png"), or as a larger size of a picture they name
// ("@2x", "-568h@2x").
bool pictureNamed(const QString& path, const QSet<QString>& texts)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    const QString base = QFileInfo(name).completeBaseName();
    if (texts.contains(name) || texts.contains(path) || (!base.isEmpty() && texts.contains(base)))
        return true;
    if (name.endsWith(QLatin1String("_256.png")) && texts.contains(name.chopped(8)))
        return true;
    static const QRegularExpression larger(QStringLiteral("(?:-[0-9]+h)?@[0-9]+x(?=\\.[^.]*$|$)|-[0-9]+h(?=\\.[^.]*$|$)"));
    QString smaller = name;
    smaller.remove(larger);
    const QString smallerBase = QFileInfo(smaller).completeBaseName();
    return smaller != name && (texts.contains(smaller) || (!smallerBase.isEmpty() && texts.contains(smallerBase)));
}

// The template's pictures that the project's settings file names; all of
// them when it cannot be read, since what it uses is then unknown.
QList<QVariantMap> usedPictures(QList<QVariantMap> entries, const QString& settingsFile)
{
    const std::optional<QVariant> settings = PropertyList::read(settingsFile);
    if (!settings || settings->typeId() != QMetaType::QVariantMap)
        return entries;
    QSet<QString> texts;
    collectTexts(*settings, texts);
    const QString images = QStringLiteral("/Images/");
    auto below = [&](const QVariantMap& entry) {
        const QString name = entry.value(kFilename).toString();
        return name.startsWith(images) ? name.mid(images.size()) : name;
    };
    const auto isFolder = [](const QVariantMap& entry) {
        return QFileInfo(joinedPath(entry.value(kSource).toString(), entry.value(kFilename).toString())).isDir();
    };
    QStringList kept;
    entries.removeIf([&](const QVariantMap& entry) {
        if (isFolder(entry))
            return false;
        if (!pictureNamed(below(entry), texts))
            return true;
        kept << below(entry);
        return false;
    });
    // A folder goes only with a picture of its own.
    entries.removeIf([&](const QVariantMap& entry) {
        if (!isFolder(entry))
            return false;
        const QString folder = below(entry) + QLatin1Char('/');
        return std::none_of(kept.cbegin(), kept.cend(), [&](const QString& path) { return path.startsWith(folder); });
    });
    return entries;
}

// Only the account reads the app's settings on the server (keys and addresses
// of its services are in there); everything else is published as it is.
int permissionsFor(const QString& filename)
{
    return filename == QLatin1String("Settings") ? 0600 : 0644;
}

// What the run may take in all when no test says otherwise: two minutes and
// a minute for every 2 MB, so that a slow line still gets through.
int deadlineFor(const QList<QVariantMap>& entries, const std::function<QString(const QVariantMap&)>& localPath)
{
    qint64 bytes = 0;
    for (const QVariantMap& entry : entries)
        bytes += qMax<qint64>(0, QFileInfo(localPath(entry)).size());
    const qint64 ms = 120000 + bytes / (2 * 1024 * 1024) * 60000;
    return int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
}

} // namespace publishtransfer
}

PublishTransferController::PublishTransferController(QWidget* parent)
    : PublishStage(QStringLiteral("PublishTransfer"), parent)
{
    m_orvalisWebAPI.setDelegate(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 30);
    layout->addWidget(stageHeading(Localized(QStringLiteral("PUBLISH_TRANSFER_TITLE"))));
    layout->addStretch();
    m_oUploadProgress = new QProgressBar(this);
    m_oUploadProgress->setRange(0, 0);
    m_oUploadProgress->setTextVisible(false);
    m_oUploadProgress->setFixedWidth(200);
    m_oUploadProgress->hide();
    layout->addWidget(m_oUploadProgress, 0, Qt::AlignHCenter);
    m_oUploadStatus = new QLabel(this);
    m_oUploadStatus->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_oUploadStatus);
    m_oTranfertStatus = new QLabel(this);
    m_oTranfertStatus->setAlignment(Qt::AlignCenter);
    m_oTranfertStatus->setStyleSheet(QStringLiteral("color: #777777;"));
    layout->addWidget(m_oTranfertStatus);
    m_errorMessage = errorLine();
    m_errorMessage->setAlignment(Qt::AlignCenter);
    m_errorMessage->hide();
    layout->addWidget(m_errorMessage);
    m_retryButton = new QPushButton(Localized(QStringLiteral("PUBLISH_RETRY")), this);
    m_retryButton->setAutoDefault(false);
    m_retryButton->hide();
    layout->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    m_stopButton = new QPushButton(Localized(QStringLiteral("PUBLISH_TRANSFER_STOP")), this);
    m_stopButton->setAutoDefault(false);
    m_stopButton->setVisible(false);
    layout->addWidget(m_stopButton, 0, Qt::AlignHCenter);
    layout->addStretch();
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        if (!m_isUploading)
            return;
        // Whatever is in flight is given up: its late answers belong to no run.
        ++m_run;
        if (m_connection) {
            m_connection->cancelAll();
            m_connection->disconnect();
        }
        fail(Localized(QStringLiteral("PUBLISH_TRANSFER_TOO_SLOW")));
    });
    connect(m_retryButton, &QPushButton::clicked, this, &PublishTransferController::startUpload);
    connect(m_stopButton, &QPushButton::clicked, this, &PublishTransferController::stopUpload);
}

// The connection goes with the stage: closing the wizard ends the run.
PublishTransferController::~PublishTransferController() = default;

void PublishTransferController::didProgressToStage()
{
    setSpinning(true);
    startUpload();
}

void PublishTransferController::setUploadStatus(const QString& text)
{
    if (!text.isNull()) {
        m_oUploadStatus->setText(text);
        Q_EMIT uploadStatusChanged(text);
    }
    m_oTranfertStatus->setText(QString(""));
}

void PublishTransferController::startUpload()
{
    const quint64 run = ++m_run;
    m_connection.reset();
    setFailed(false);
    setSpinning(true);
    setUploadStatus(QStringLiteral("Starting Upload"));
    m_orvalisWebAPI.setToken(publishtransfer::session().token());
    m_isUploading = true;
    m_filesToCopy.clear();
    m_failedFiles.clear();
    m_firstFailure.clear();

    const OneProject* project = publishtransfer::session().oneProject();
    if (!project) {
        fail(Localized(QStringLiteral("PUBLISH_TRANSFER_NO_PROJECT")));
        return;
    }
    m_rootPath = project->projectPath();
    m_uploadPath = publishtransfer::session().appToPush().value(QStringLiteral("tmp_path")).toString();
    if (const std::optional<QString> problem = uploadFolderProblem(m_uploadPath)) {
        fail(*problem);
        return;
    }
    m_filesToCopy.append({{publishtransfer::kFilename, QStringLiteral("Images/")}});
    const QString templateFolder = project->templatePath();
    if (!templateFolder.isEmpty())
        m_filesToCopy.append(publishtransfer::usedPictures(
            publishtransfer::withoutRecordPictures(filesAtPath(QDir(templateFolder).filePath(QStringLiteral("Images")), templateFolder)),
            QDir(m_rootPath).filePath(QStringLiteral("Settings"))));
    m_filesToCopy.append(filesAtPath(QDir(m_rootPath).filePath(QStringLiteral("Images")), m_rootPath));
    for (const QString& name : {QStringLiteral("Settings"), QStringLiteral("Database.xml"), QStringLiteral("Store.xml")})
        m_filesToCopy.append({{publishtransfer::kFilename, name}});
    m_stopUpload = false;
    m_stopButton->setVisible(true);
    m_deadline->start(m_deadlineMs > 0 ? m_deadlineMs
                                       : publishtransfer::deadlineFor(m_filesToCopy, [this](const QVariantMap& entry) { return localPath(entry); }));

    QPointer<PublishTransferController> self(this);
    UploadAccount::load([self, run](const std::optional<SftpConnection::Account>& account, const std::optional<Error>& error) {
        if (!self || !self->isCurrentRun(run))
            return;
        if (!account)
            return self->fail(error ? error->description : QString());
        self->m_sftpServer = account->host;
        self->m_connection = std::make_unique<SftpConnection>();
        self->m_connection->setRequestTimeout(self->m_requestTimeoutMs);
        SftpConnection::HostKeyPrompt prompt = self->m_hostKeyPrompt;
        if (!prompt) {
            prompt = [self](const SftpConnection::HostKey& key, std::function<void(bool)> answer) {
                UploadAccount::askAboutHostKey(self ? self->window() : nullptr, key, std::move(answer));
            };
        }
        self->m_connection->connectToHost(*account, prompt, [self, run](const std::optional<Error>& error) {
            if (!self || !self->isCurrentRun(run))
                return;
            if (error) {
                if (self->m_stopUpload)
                    return self->uploadNextFile();
                return self->fail(UploadAccount::failureText(UploadAccount::Kind::Project, *error));
            }
            self->resolveUploadFolder();
        });
    });
}

void PublishTransferController::setTimeouts(int requestTimeoutMs, int deadlineMs)
{
    m_requestTimeoutMs = requestTimeoutMs;
    m_deadlineMs = deadlineMs;
}

std::optional<QString> PublishTransferController::uploadFolderProblem(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return Localized(QStringLiteral("PUBLISH_TRANSFER_NO_FOLDER"));
    for (const QChar c : folder) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return Localized(QStringLiteral("PUBLISH_TRANSFER_BAD_FOLDER")).arg(folder);
    }
    for (const QString& component : folder.split(QLatin1Char('/'))) {
        if (component == QLatin1String(".."))
            return Localized(QStringLiteral("PUBLISH_TRANSFER_BAD_FOLDER")).arg(folder);
    }
    return std::nullopt;
}

bool PublishTransferController::isInside(const QString& resolved, const QString& root)
{
    if (!resolved.startsWith(QLatin1Char('/')) || !root.startsWith(QLatin1Char('/')))
        return false;
    const QString base = publishtransfer::withoutTrailingSlashes(root);
    return resolved == base || resolved.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/'));
}

// The account's root is the folder its sessions start in. The named folder is
// resolved by the server itself, links included, and the upload then goes to
// that resolved path, never to the text as it was named.
void PublishTransferController::resolveUploadFolder()
{
    const quint64 run = m_run;
    QPointer<PublishTransferController> self(this);
    m_connection->realPath(QStringLiteral("."), [self, run](const QString& root, const std::optional<Error>& error) {
        if (!self || !self->isCurrentRun(run))
            return;
        if (error)
            return self->connectionLost(error->description);
        self->m_connection->realPath(self->m_uploadPath, [self, run, root](const QString& resolved, const std::optional<Error>& error) {
            if (!self || !self->isCurrentRun(run))
                return;
            if (error && (self->m_stopUpload || publishtransfer::sessionGone(*error)))
                return self->connectionLost(error->description);
            if (error)
                return self->makeUploadFolder(root);
            self->useUploadFolder(root, resolved);
        });
    });
}

// The service names a fresh folder for each version. The server may resolve
// a name whose last part is not there yet, or refuse to: then its parent is
// resolved, so that the folder is made only where the account really reaches.
void PublishTransferController::makeUploadFolder(const QString& root)
{
    const QString named = publishtransfer::withoutTrailingSlashes(m_uploadPath);
    const qsizetype slash = named.lastIndexOf(QLatin1Char('/'));
    const QString parent = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : named.left(slash);
    const QString name = named.mid(slash + 1);
    const quint64 run = m_run;
    QPointer<PublishTransferController> self(this);
    m_connection->realPath(parent, [self, run, root, name](const QString& resolvedParent, const std::optional<Error>& error) {
        if (!self || !self->isCurrentRun(run))
            return;
        if (error && (self->m_stopUpload || publishtransfer::sessionGone(*error)))
            return self->connectionLost(error->description);
        if (error) {
            self->m_connection->disconnect();
            return self->fail(Localized(QStringLiteral("PUBLISH_TRANSFER_FOLDER_MISSING")).arg(self->m_uploadPath));
        }
        self->useUploadFolder(root, publishtransfer::joinedPath(resolvedParent, name));
    });
}

// A folder that resolves inside the account is made when it is not there yet
// (making one that is there is no failure), and the files go into it.
void PublishTransferController::useUploadFolder(const QString& root, const QString& resolved)
{
    if (!isInside(resolved, root)) {
        const QString named = m_uploadPath;
        m_connection->disconnect();
        return fail(Localized(QStringLiteral("PUBLISH_TRANSFER_FOLDER_OUTSIDE")).arg(named, root));
    }
    const quint64 run = m_run;
    QPointer<PublishTransferController> self(this);
    m_connection->makeDirectory(resolved, [self, run, resolved](const std::optional<Error>& error) {
        if (!self || !self->isCurrentRun(run))
            return;
        if (error && (self->m_stopUpload || publishtransfer::sessionGone(*error)))
            return self->connectionLost(error->description);
        if (error) {
            self->m_connection->disconnect();
            return self->fail(error->description);
        }
        self->m_uploadPath = resolved;
        self->createFileOrDirectory();
    });
}

void PublishTransferController::connectionLost(const QString& text)
{
    if (m_stopUpload)
        return uploadNextFile(); // the stop's own doing
    if (m_connection)
        m_connection->disconnect();
    fail(text);
}

QList<QVariantMap> PublishTransferController::filesAtPath(const QString& path, const QString& rootPath)
{
    QList<QVariantMap> entries;
    const QDir folder(path);
    // The root is taken off the front once: a root text that recurs deeper
    // in the path stays where it is.
    auto relative = [&rootPath](const QString& full) {
        return full.startsWith(rootPath) ? full.mid(rootPath.size()) : full;
    };
    const QFileInfoList contents =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& info : contents) {
        // Only real folders and regular files: a link could lead out of the project.
        if (info.isSymLink())
            continue;
        const QString full = folder.filePath(info.fileName());
        if (info.isDir()) {
            if (info.fileName() == QLatin1String(".svn"))
                continue;
            // Folders carry their root too: a template's folder is not the project's.
            entries.append({{publishtransfer::kFilename, relative(full)}, {publishtransfer::kSource, rootPath}});
            entries.append(filesAtPath(full, rootPath));
        } else if (info.isFile()) {
            if (info.fileName() == QLatin1String(".DS_Store"))
                continue;
            entries.append({{publishtransfer::kFilename, relative(full)}, {publishtransfer::kSource, rootPath}});
        }
    }
    return entries;
}

QString PublishTransferController::localPath(const QVariantMap& entry) const
{
    const QString filename = entry.value(publishtransfer::kFilename).toString();
    const QString source = entry.value(publishtransfer::kSource).toString();
    return publishtransfer::joinedPath(source.isEmpty() ? m_rootPath : source, filename);
}

QString PublishTransferController::remotePath(const QVariantMap& entry) const
{
    return publishtransfer::joinedPath(m_uploadPath, entry.value(publishtransfer::kFilename).toString());
}

void PublishTransferController::createFileOrDirectory()
{
    if (m_filesToCopy.isEmpty() || !m_connection)
        return;
    const QVariantMap entry = m_filesToCopy.first();
    const QString filename = entry.value(publishtransfer::kFilename).toString();
    const QString local = localPath(entry);
    const QFileInfo info(local);
    const quint64 run = m_run;
    QPointer<PublishTransferController> self(this);

    // "Images/" names the remote folder even when the project has none yet.
    if ((info.isDir() && !info.isSymLink()) || filename.endsWith(QLatin1Char('/'))) {
        setUploadStatus(QStringLiteral("Creating directory %1").arg(filename));
        m_connection->makeDirectory(publishtransfer::withoutTrailingSlashes(remotePath(entry)) + QLatin1Char('/'),
                                    [self, run, filename](const std::optional<Error>& error) {
                                        if (!self || !self->isCurrentRun(run))
                                            return;
                                        if (error && publishtransfer::sessionGone(*error))
                                            return self->connectionLost(error->description);
                                        if (error && error->code != SftpConnection::Canceled)
                                            self->noteFailedFile(filename, *error);
                                        self->uploadNextFile();
                                    });
        return;
    }
    // A data file the project never had (no shop, no catalog) is nothing to send.
    if (!info.exists() && !info.isSymLink() && entry.value(publishtransfer::kSource).toString().isEmpty()) {
        uploadNextFile();
        return;
    }
    setUploadStatus(QStringLiteral("Uploading %1").arg(filename));
    const QString shortName = QFileInfo(filename).fileName();
    m_connection->upload(
        local, remotePath(entry), publishtransfer::permissionsFor(filename),
        [self, run, shortName](qint64 sent, qint64 total) {
            if (!self || !self->isCurrentRun(run))
                return;
            self->setUploadStatus(QStringLiteral("Uploading %1").arg(shortName));
            self->m_oTranfertStatus->setText(QStringLiteral("%1 of %2 sent")
                                                 .arg(StringExtensions::humanValueSize(quint32(qMin<qint64>(sent, 0xFFFFFFFF)), true),
                                                      StringExtensions::humanValueSize(quint32(qMin<qint64>(total, 0xFFFFFFFF)), true)));
        },
        [self, run, filename](const std::optional<Error>& error) {
            if (!self || !self->isCurrentRun(run))
                return;
            // A dead session ends the run: the files behind would each wait it out.
            if (error && publishtransfer::sessionGone(*error))
                return self->connectionLost(error->description);
            if (!error)
                self->setUploadStatus(QStringLiteral("Upload complete %1").arg(filename));
            else if (error->code != SftpConnection::Canceled)
                self->noteFailedFile(filename, *error);
            self->uploadNextFile();
        });
}

void PublishTransferController::noteFailedFile(const QString& filename, const Error& error)
{
    if (m_failedFiles.isEmpty())
        m_firstFailure = error.description;
    m_failedFiles << filename;
}

void PublishTransferController::uploadNextFile()
{
    if (m_stopUpload) {
        setUploadStatus(QStringLiteral("Upload canceled"));
        uploadDidCanceled();
        return;
    }
    if (m_filesToCopy.size() > 1) {
        m_filesToCopy.removeFirst();
        createFileOrDirectory();
        return;
    }
    // Nothing incomplete goes to validation: the files that failed are named.
    if (!m_failedFiles.isEmpty()) {
        m_isUploading = false;
        if (m_connection)
            m_connection->disconnect();
        // The cause first (one missing folder fails every file under it), then
        // how many were not sent and the first of them.
        constexpr qsizetype named = 3;
        QString names = m_failedFiles.mid(0, named).join(QStringLiteral(", "));
        if (m_failedFiles.size() > named)
            names += Localized(QStringLiteral("PUBLISH_TRANSFER_AND_MORE")).arg(m_failedFiles.size() - named);
        fail(Localized(QStringLiteral("PUBLISH_TRANSFER_FAILED_FILES")).arg(m_firstFailure).arg(m_failedFiles.size()).arg(names));
        return;
    }
    setUploadStatus(QStringLiteral("Upload finished"));
    uploadDidFinish();
}

void PublishTransferController::uploadDidFinish()
{
    m_deadline->stop();
    m_isUploading = false;
    m_stopButton->setVisible(false);
    if (m_connection)
        m_connection->disconnect();
    validateUpload();
}

void PublishTransferController::uploadDidCanceled()
{
    m_deadline->stop();
    m_stopButton->setVisible(false);
    revertToPreviousPage();
}

void PublishTransferController::validateUpload()
{
    const quint64 run = m_run;
    QPointer<PublishTransferController> self(this);
    m_orvalisWebAPI.validateUpload(publishtransfer::session().publish(), publishtransfer::session().id_version(), [self, run](const std::optional<Error>& error) {
        if (!self || !self->isCurrentRun(run))
            return;
        if (error)
            return self->fail(error->description);
        self->progressToNextStage();
    });
}

void PublishTransferController::stopUpload()
{
    if (!m_isUploading)
        return;
    m_stopUpload = true;
    m_isUploading = false;
    m_stopButton->setVisible(false);
    if (!m_connection) {
        // Still reading the account: nothing is in flight to end the run.
        ++m_run;
        setUploadStatus(QStringLiteral("Upload canceled"));
        uploadDidCanceled();
        return;
    }
    m_connection->cancelAll();
    m_connection->disconnect();
}

void PublishTransferController::progressToNextStage()
{
    setSpinning(false);
    if (isCurrentStage())
        setupWindow()->progressToNextStage();
}

void PublishTransferController::revertToPreviousPage()
{
    setSpinning(false);
    if (isCurrentStage())
        setupWindow()->revertToPreviousStage();
}

void PublishTransferController::fail(const QString& text)
{
    m_deadline->stop();
    m_isUploading = false;
    m_stopButton->setVisible(false);
    setSpinning(false);
    m_errorMessage->setText(text);
    m_errorMessage->show();
    setFailed(true);
}

void PublishTransferController::setFailed(bool failed)
{
    if (!failed)
        m_errorMessage->hide();
    m_retryButton->setVisible(failed);
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT canGoBackChanged();
}

void PublishTransferController::setSpinning(bool spinning)
{
    m_oUploadProgress->setVisible(spinning);
}
