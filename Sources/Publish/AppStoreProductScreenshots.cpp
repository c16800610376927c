// The screenshot half of the app-store listing page: the slots of each
// device type, their download into the project and the upload of a dropped
// picture.
#include "Publish/AppStoreProductController.h"

#include "App/OneProject.h"
#include "Design/WorkspaceLink.h"
#include "Extensions/StringExtensions.h"
#include "Platform/AtomicFile.h"
#include "Platform/HTTPClient.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/PathComponent.h"
#include "Platform/ProjectGeneration.h"
#include "Publish/PublishManager.h"
#include "Publish/UploadAccount.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
namespace appstoreproductscreenshots {

// Six device types share one index scheme: tab index = type - 1 = index into kSizes.
constexpr int kDeviceTypes = 6;
// Types 1 to 5 have slots and a record key; type 6 has a size only.
constexpr int kTypesWithSlots = 5;
// The largest screenshot, 2048 x 2732 with no compression at all, stays below this.
constexpr qint64 kMaxScreenshotBytes = 32ll * 1024 * 1024;

// Indexed by device type - 1, so type 3 gives 750 x 1334 and type 6, the one with no slots, gives
// 2048 x 2732.
const QSize kSizes[kDeviceTypes] = {{640, 960}, {640, 1136}, {750, 1334}, {1242, 2208}, {768, 1024}, {2048, 2732}};

// Type 2 gives "screenshots_type2". downloadScreenshots reads these keys from the language record
// and updateCurrentLanguageScreenshots writes them back.
QString recordKey(int deviceType)
{
    return QStringLiteral("screenshots_type%1").arg(deviceType);
}

// A QVariant whose type is Nullptr marks an empty slot; imageAtIndex and deleteImageAtIndex test
// typeId() for it rather than isNull().
QVariant emptyMarker()
{
    return QVariant::fromValue(nullptr);
}

OneProject* openProject()
{
    // Null when there is no shared window or no project; every caller then skips its file work.
    WorkspaceLink* window = WorkspaceLink::shared();
    return window ? window->oneProject() : nullptr;
}

// A queue entry "N/name" split in two.
std::pair<int, QString> splitEntry(const QString& entry)
{
    // Entries are built in downloadScreenshots as type, slash, name, and the names pass
    // isScreenshotName so they hold no slash. "3/a.png" therefore splits into {3, "a.png"}.
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    return {entry.left(slash).toInt(), entry.mid(slash + 1)};
}

// The read address followed by the entry's two path components.
QUrl screenshotURL(const QString& readPath, int deviceType, const QString& name)
{
    // The read path is parsed strictly and its path kept fully encoded. A slash is added if
    // missing, then the type and the percent-encoded name are appended: a path "/shots" with type
    // 2 and "a.png" becomes "/shots/2/a.png".
    QUrl url(readPath, QUrl::StrictMode);
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += QString::number(deviceType) + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name));
    // The appended parts are already encoded, so tolerant mode keeps the escapes as they are.
    url.setPath(path, QUrl::TolerantMode);
    return url;
}

} // namespace appstoreproductscreenshots
}

QSize AppStoreProductController::screenshotSize(int deviceType)
{
    // Types outside 1 to 6 give an invalid QSize.
    return deviceType >= 1 && deviceType <= appstoreproductscreenshots::kDeviceTypes ? appstoreproductscreenshots::kSizes[deviceType - 1] : QSize();
}

bool AppStoreProductController::isScreenshotName(const QString& name)
{
    // Only 1 to 64 letters, digits, dots, underscores or hyphens, with no ".." and not ".". This
    // rules out slashes and parent steps, so "shot_1.png" passes while "../x", "." and "" fail.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
    return allowed.match(name).hasMatch() && !name.contains(QLatin1String("..")) && name != QLatin1String(".");
}

QWidget* AppStoreProductController::makeScreenshotsPane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(Localized(QStringLiteral("APPSTORE_SCREENSHOTS")));
    QFont font = title->font();
    font.setPixelSize(14);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    // One tab per device type, in type order, so tab index + 1 is the type changeSegmentDevice
    // uses.
    m_oSegmentDevices = new QTabBar;
    m_oSegmentDevices->setDrawBase(false);
    m_oSegmentDevices->setExpanding(false);
    for (int type = 1; type <= appstoreproductscreenshots::kDeviceTypes; ++type)
        m_oSegmentDevices->addTab(Localized(QStringLiteral("APPSTORE_DEVICE_%1").arg(type)));
    layout->addWidget(m_oSegmentDevices, 0, Qt::AlignLeft);
    m_oScreenshotsNote = new QLabel;
    m_oScreenshotsNote->setObjectName(QStringLiteral("ScreenshotsNote"));
    m_oScreenshotsNote->setWordWrap(true);
    m_oScreenshotsNote->setVisible(false);
    layout->addWidget(m_oScreenshotsNote);

    // The slots take the pane's width and start new rows as it narrows; the
    // form's own scroll view scrolls them.
    m_oImagesScrollView = new QScrollArea;
    m_oImagesScrollView->setFrameShape(QFrame::NoFrame);
    m_oImagesScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_oImagesScrollView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The starting width of 920 only holds until the viewport's first resize, when eventFilter
    // sets the real width.
    m_oImagesView = new CustomAppStoreImages(QRectF(0, 0, 920, CustomAppStoreImages::heightForWidth(920)));
    m_oImagesScrollView->setWidget(m_oImagesView);
    // The area is fixed to the full height of the slots and never scrolls itself; its own scroll
    // bars are off.
    m_oImagesScrollView->setFixedHeight(int(m_oImagesView->frame().height()));
    m_oImagesScrollView->viewport()->installEventFilter(this);
    layout->addWidget(m_oImagesScrollView);

    // The tab index is passed straight through as the segment.
    connect(m_oSegmentDevices, &QTabBar::currentChanged, this, &AppStoreProductController::changeSegmentDevice);
    return pane;
}

bool AppStoreProductController::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the images viewport are handled. The frame takes the new width, and the
    // height heightForWidth derives from it also becomes the area's fixed height, so all rows stay
    // visible.
    if (m_oImagesScrollView && watched == m_oImagesScrollView->viewport() && event->type() == QEvent::Resize) {
        const qreal width = m_oImagesScrollView->viewport()->width();
        const qreal height = CustomAppStoreImages::heightForWidth(width);
        m_oImagesView->setFrame(QRectF(0, 0, width, height));
        m_oImagesScrollView->setFixedHeight(int(height));
    }
    // The event is passed on, not consumed, so the viewport still resizes normally.
    return QObject::eventFilter(watched, event);
}

// --- Device types and slots

void AppStoreProductController::changeSegmentDevice(int segment)
{
    // The segment is clamped, so -1 (no tab selected) gives type 1 and 5 gives type 6. Type 6 has
    // no slots, so imageAtIndex shows it empty.
    m_currentDeviceType = qBound(1, segment + 1, appstoreproductscreenshots::kDeviceTypes);
    const QSize size = screenshotSize(m_currentDeviceType);
    m_oImagesView->setImageSize(size.width(), size.height());
    m_currentWidth = size.width();
    m_currentHeight = size.height();
    // The tab bar is only moved when it disagrees, as after a clamp or a direct call. Blocking its
    // signals keeps currentChanged from calling back into this method.
    if (m_oSegmentDevices->currentIndex() != m_currentDeviceType - 1) {
        const QSignalBlocker quiet(m_oSegmentDevices);
        m_oSegmentDevices->setCurrentIndex(m_currentDeviceType - 1);
    }
    // The slots re-read their pictures through imageAtIndex for the new type.
    m_oImagesView->refresh();
}

QVariantList* AppStoreProductController::slotsOfType(int deviceType)
{
    // Null for type 6 and out-of-range types; callers then skip their slot update.
    return deviceType >= 1 && deviceType <= appstoreproductscreenshots::kTypesWithSlots ? &m_screenshots[deviceType - 1] : nullptr;
}

QVariantList AppStoreProductController::screenshotsOfType(int deviceType) const
{
    // A copy for tests and callers, or an empty list where slotsOfType gives null.
    return deviceType >= 1 && deviceType <= appstoreproductscreenshots::kTypesWithSlots ? m_screenshots[deviceType - 1] : QVariantList();
}

void AppStoreProductController::resetScreenshots()
{
    // Each of the five types gets SlotCount empty markers; the download queue is dropped with
    // them.
    for (QVariantList& slots : m_screenshots)
        slots = QVariantList(CustomAppStoreImages::SlotCount, appstoreproductscreenshots::emptyMarker());
    m_screenshotsToDownload.clear();
    updateScreenshotSlots();
}

QString AppStoreProductController::screenshotsRefusal() const
{
    // A picture needs the record it is listed in and the folder it goes to:
    // without them it would land beside every language's pictures and the
    // record update would name no language.
    const bool loaded = m_idLanguage > 0 && m_idVersionLanguage > 0
                        && m_currentLanguage.value(QStringLiteral("id_version_language")).toLongLong() == m_idVersionLanguage;
    // Both ids must be set and the loaded record must be the one they name, so a record still
    // loading for another language counts as not loaded.
    if (!loaded)
        return Localized(QStringLiteral("APPSTORE_SCREENSHOTS_NO_LANGUAGE"));
    // A blank or whitespace-only save folder counts as missing.
    if (m_currentLanguage.value(QStringLiteral("screenshot_path_save")).toString().trimmed().isEmpty())
        return Localized(QStringLiteral("APPSTORE_SCREENSHOTS_NO_FOLDER"));
    return {};
}

void AppStoreProductController::updateScreenshotSlots()
{
    if (!m_oImagesView)
        return;
    const QString refusal = screenshotsRefusal();
    // A disabled view takes no drop and offers no "Restore default".
    m_oImagesView->setEnabled(refusal.isEmpty());
    m_oScreenshotsNote->setText(refusal);
    m_oScreenshotsNote->setVisible(!refusal.isEmpty());
}

Image AppStoreProductController::imageAtIndex(int index)
{
    const QVariantList* slots = slotsOfType(m_currentDeviceType);
    const OneProject* project = appstoreproductscreenshots::openProject();
    // An empty Image is returned for a missing project, no slots, an index out of range, an empty
    // marker or a name that fails isScreenshotName.
    if (!slots || !project || index < 0 || index >= slots->size())
        return {};
    const QVariant name = slots->at(index);
    if (name.typeId() == QMetaType::Nullptr || !isScreenshotName(name.toString()))
        return {};
    // The file is read from the project's folder for the shown type, where downloadScreenshots and
    // dropImagePath put it.
    return Image::fromFile(PathComponent::child(project->screenshotsPathForDeviceType(m_currentDeviceType), name.toString()));
}

void AppStoreProductController::sizeDoesNotMatch(CustomAppStoreImages*)
{
    // The size named is the shown type's, for example "640 x 1136" for type 2.
    alert(Localized(QStringLiteral("Image size doest not match!")),
          QStringLiteral("Your image size must be %1 x %2").arg(m_currentWidth).arg(m_currentHeight),
          Localized(QStringLiteral("OK")));
}

// --- Download

void AppStoreProductController::downloadScreenshots()
{
    // A request still running is cancelled. The run counter goes up so that any answer of an older
    // run is ignored in its callback.
    if (m_downloadHandle)
        HTTPClient::shared().cancel(m_downloadHandle);
    m_downloadHandle = 0;
    ++m_downloadRun;
    resetScreenshots();
    for (int type = 1; type <= appstoreproductscreenshots::kTypesWithSlots; ++type) {
        // Keys missing from the record are skipped. A value "a.png,b.png" fills slots 0 and 1 and
        // queues "t/a.png" and "t/b.png"; names past SlotCount are dropped.
        const QVariant value = m_currentLanguage.value(appstoreproductscreenshots::recordKey(type));
        if (value.isNull())
            continue;
        const QStringList names = value.toString().split(QLatin1Char(','));
        for (int i = 0; i < names.size() && i < CustomAppStoreImages::SlotCount; ++i) {
            // A name that could leave the folder is kept for the record but never fetched nor read.
            m_screenshots[type - 1][i] = names.at(i);
            if (isScreenshotName(names.at(i)))
                m_screenshotsToDownload.append(QString::number(type) + QLatin1Char('/') + names.at(i));
        }
    }
    // Downloads go one at a time, each started from the previous one's answer.
    downloadNextScreenshots();
}

void AppStoreProductController::downloadNextScreenshots()
{
    m_downloadHandle = 0;
    // An empty queue ends the run: the overlay goes and the slots re-read their files.
    if (m_screenshotsToDownload.isEmpty()) {
        dismissOverlay();
        m_oImagesView->refresh();
        return;
    }
    // The first entry stays queued until its answer arrives; downloadScreenshotsReceived removes
    // it.
    const auto [deviceType, name] = appstoreproductscreenshots::splitEntry(m_screenshotsToDownload.first());
    HTTPRequest request;
    request.url = appstoreproductscreenshots::screenshotURL(m_currentLanguage.value(QStringLiteral("screenshot_path_read")).toString(), deviceType, name);
    // The body is capped at kMaxScreenshotBytes.
    request.maxBodyBytes = appstoreproductscreenshots::kMaxScreenshotBytes;
    const quint64 run = m_downloadRun;
    // The screenshot goes into the folder of the project whose listing asked, never into another one opened since.
    const quint64 generation = ProjectGeneration::current();
    QPointer<AppStoreProductController> self(this);
    m_downloadHandle = HTTPClient::shared().send(request, [self, run, generation, deviceType, name](const HTTPResponse& response,
                                                                                                    const std::optional<Error>& error) {
        // Answers after the page is gone, or from an earlier run, are dropped.
        if (!self || run != self->m_downloadRun)
            return;
        // If another project was opened since, the rest of the queue is dropped and the run
        // finishes as if it were empty.
        if (!ProjectGeneration::isCurrent(generation)) {
            self->m_screenshotsToDownload.clear();
            return self->downloadNextScreenshots();
        }
        // A failed fetch only skips its entry; the rest still download.
        if (error)
            return self->downloadScreenshotsFailed();
        if (const OneProject* project = appstoreproductscreenshots::openProject()) {
            const QString path = PathComponent::child(project->screenshotsPathForDeviceType(deviceType), name);
            QString why;
            // With no open project or an empty path nothing is written. A failed write is only
            // logged and the queue still moves on.
            if (!path.isEmpty() && !AtomicFile::write(path, response.body, &why))
                logLine(QStringLiteral("The screenshot %1 could not be written: %2").arg(path, why));
        }
        self->downloadScreenshotsReceived();
    });
}

void AppStoreProductController::downloadScreenshotsReceived()
{
    // Guarded because the queue may have been cleared in the meantime.
    if (!m_screenshotsToDownload.isEmpty())
        m_screenshotsToDownload.removeFirst();
    downloadNextScreenshots();
}

void AppStoreProductController::downloadScreenshotsFailed()
{
    downloadScreenshotsReceived();
}

// --- Upload

void AppStoreProductController::dropImagePath(const QString& path, int index)
{
    // Anything but a .png file (any case) or an index outside the slots is ignored silently.
    if (QFileInfo(path).suffix().toLower() != QLatin1String("png") || index < 0 || index >= CustomAppStoreImages::SlotCount)
        return;
    if (const QString refusal = screenshotsRefusal(); !refusal.isEmpty()) {
        // The reason the slots refuse is shown as the error detail.
        updateErrorMessage(refusal);
        return;
    }
    OneProject* project = appstoreproductscreenshots::openProject();
    if (!project)
        return;
    // The name depends only on the slot, so index 2 always gives "screenshot_2.png" and a new drop
    // replaces the file there.
    const QString name = QStringLiteral("screenshot_%1.png").arg(uint(index));
    const QString folder = project->screenshotsPathForDeviceType(m_currentDeviceType);
    // The picture is copied into the project's folder for the type first; if that fails, nothing
    // is uploaded.
    if (!project->copyImageWithSrc(path, folder, name)) {
        updateErrorMessage(Localized(QStringLiteral("APPSTORE_SCREENSHOT_NOT_COPIED")));
        return;
    }
    // The slot takes the name before the upload. Type 6 has no slots, so nothing is recorded for
    // it.
    if (QVariantList* slots = slotsOfType(m_currentDeviceType))
        (*slots)[index] = name;
    showOverlay(QStringLiteral("Uploading"));
    // The upload carries the copied file, the type and the language's save folder.
    connectionToSFTP({PathComponent::child(folder, name), m_currentDeviceType,
                      m_currentLanguage.value(QStringLiteral("screenshot_path_save")).toString()});
}

void AppStoreProductController::deleteImageAtIndex(int index)
{
    // Restore default: the slot is emptied here and on the service.
    QVariantList* slots = slotsOfType(m_currentDeviceType);
    // Only a filled slot of a type with slots can be emptied.
    if (!slots || index < 0 || index >= slots->size() || slots->at(index).typeId() == QMetaType::Nullptr)
        return;
    if (const QString refusal = screenshotsRefusal(); !refusal.isEmpty()) {
        updateErrorMessage(refusal);
        return;
    }
    (*slots)[index] = appstoreproductscreenshots::emptyMarker();
    showOverlay(QStringLiteral("Updating"));
    updateCurrentLanguageScreenshots();
}

void AppStoreProductController::connectionToSFTP(const Upload& upload)
{
    // A connection kept from an earlier upload goes straight to uploadFile, skipping the folder
    // steps.
    if (m_connection) {
        uploadFile(upload);
        return;
    }
    QPointer<AppStoreProductController> self(this);
    // The account is loaded asynchronously; if none comes, the loader's error, or an empty Error,
    // is reported.
    UploadAccount::load(UploadAccount::Kind::Screenshots, [self, upload](const std::optional<SftpConnection::Account>& account,
                                                                         const std::optional<Error>& error) {
        if (!self)
            return;
        if (!account)
            return self->connectionFailed(error.value_or(Error()));
        self->m_connection = std::make_unique<SftpConnection>();
        // A prompt set by setHostKeyPrompt is used if there is one. Otherwise the user is asked in
        // a dialog over the page's window, or with no parent once the page or its view is gone.
        SftpConnection::HostKeyPrompt prompt = self->m_hostKeyPrompt;
        if (!prompt) {
            prompt = [self](const SftpConnection::HostKey& key, std::function<void(bool)> answer) {
                UploadAccount::askAboutHostKey(self && self->m_view ? self->m_view->window() : nullptr, key, std::move(answer));
            };
        }
        self->m_connection->connectToHost(*account, prompt, [self, upload](const std::optional<Error>& error) {
            if (!self)
                return;
            if (error)
                return self->connectionFailed(Error{error->domain, error->code,
                                                    UploadAccount::failureText(UploadAccount::Kind::Screenshots, *error)});
            self->createImagesDirectory(upload);
        });
    });
}

// A folder that cannot be made (one that exists already, say) does not stop the upload.
void AppStoreProductController::createImagesDirectory(const Upload& upload)
{
    QPointer<AppStoreProductController> self(this);
    // The result is ignored. The chain only stops if the page is gone or connectionFailed dropped
    // the connection meanwhile.
    m_connection->makeDirectory(upload.savePath, [self, upload](const std::optional<Error>&) {
        if (self && self->m_connection)
            self->createDevicesDirectory(upload);
    });
}

void AppStoreProductController::createDevicesDirectory(const Upload& upload)
{
    QPointer<AppStoreProductController> self(this);
    // The type is appended without a separator, so a save path "/shots/" with type 3 gives
    // "/shots/3".
    m_connection->makeDirectory(upload.savePath + QString::number(upload.deviceType), [self, upload](const std::optional<Error>&) {
        if (self && self->m_connection)
            self->uploadFile(upload);
    });
}

void AppStoreProductController::uploadFile(const Upload& upload)
{
    // The same path rule as the folder: "/shots/" with type 3 and a local "screenshot_2.png" gives
    // "/shots/3/screenshot_2.png".
    const QString remote = upload.savePath + QString::number(upload.deviceType) + QLatin1Char('/')
                           + QFileInfo(upload.localPath).fileName();
    QPointer<AppStoreProductController> self(this);
    m_connection->upload(
        upload.localPath, remote,
        [](qint64 sent, qint64 total) {
            logLine(QStringLiteral("%1/%2 bytes transfered")
                        .arg(StringExtensions::humanValueSize(quint32(sent), true),
                             StringExtensions::humanValueSize(quint32(total), true)));
        },
        [self](const std::optional<Error>& error) {
            if (!self)
                return;
            if (error)
                return self->uploadFailed(*error);
            // Only after a successful upload is the record sent, naming the new file in its slot.
            self->updateCurrentLanguageScreenshots();
        });
}

void AppStoreProductController::connectionFailed(const Error& error)
{
    // The next drop starts over with a new connection and makes the folders again.
    if (m_connection)
        m_connection.release()->deleteLater();
    dismissOverlay();
    updateErrorMessage(error.description);
    // The page is refreshed after the overlay is dismissed and the error shown.
    updateUI();
}

void AppStoreProductController::uploadFailed(const Error& error)
{
    // Upload failures take the same path as connection failures, so the connection is dropped
    // after either.
    connectionFailed(error);
}

void AppStoreProductController::updateCurrentLanguageScreenshots()
{
    // Each of the five types' slots is joined with commas into its record key, the reverse of the
    // split in downloadScreenshots.
    for (int type = 1; type <= appstoreproductscreenshots::kTypesWithSlots; ++type)
        m_currentLanguage.insert(appstoreproductscreenshots::recordKey(type), StringExtensions::stringWithComponents(m_screenshots[type - 1], QStringLiteral(",")));
    // The token is read from the shared publishing session on each update.
    m_orvalisWebAPI.setToken(PublishManager::sharedManager().token());
    QPointer<AppStoreProductController> self(this);
    m_orvalisWebAPI.updateLanguage(m_currentLanguage, m_idLanguage, m_idVersionLanguage, m_idVersion,
                                   [self](const std::optional<Error>& error) {
                                       if (!self)
                                           return;
                                       // Any error gives only the bare text "Error". The overlay
                                       // is dismissed whether or not the update worked.
                                       if (error)
                                           self->updateErrorMessage(QStringLiteral("Error"));
                                       self->dismissOverlay();
                                   });
}
