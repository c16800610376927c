#include "App/OneProject.h"
#include "App/UnsavedFiles.h"

#include "App/PictureCopy.h"
#include "App/TemplatesManager.h"
#include "Canvas/BasicView.h"
#include "Canvas/Canvas.h"
#include "Canvas/FeaturedScreen.h"
#include "Canvas/WidgetKeys.h"
#include "Canvas/iOSView.h"
#include "Extensions/StringExtensions.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileFailure.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/PathComponent.h"
#include "Platform/PictureFileCache.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"
#include "Store/PushJournal.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kDefaultTemplate = QStringLiteral("DuDoreriZaz");
// New projects wait in the user's cache, the user's alone. A project's own
// folders and files are its owner's and group's as far as the umask allows,
// never others' (see AtomicFile::makeFolder): a project in a folder a group
// shares is the group's too.
const QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

Error projectError(const QString& key, const QString& detail)
{
    const QString text = Localized(key);
    return Error{QStringLiteral("OneProject"), 1,
                 text.contains(QLatin1String("%1")) ? text.arg(detail) : text + QStringLiteral(" (") + detail + ')'};
}

// The last system error, about path.
Error renameError(const QString& path)
{
    return projectError(QStringLiteral("PROJECT_BUNDLE_NOT_CREATED"),
                        path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)));
}

QString subfolder(const QString& folder, const QString& name)
{
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// Anything already at the path, even a file, counts as there; a folder that
// cannot be made is met by whoever writes into it.
QString madeOnDemand(const QString& path)
{
    if (!path.isEmpty() && !QFileInfo::exists(path) && QDir().mkpath(path))
        QFile::setPermissions(path, kOwnerOnly);
    return path;
}

// The folder `relative` inside a bundle's Contents/Resources, made when
// missing but only inside Resources as it lies now: the bundle's own folders
// are made by New and Save As alone, so a bundle moved away, or gone with its
// disk, is never made again, empty, where it was, for saves to land in.
QString madeInResources(const QString& resources, const QString& relative)
{
    if (resources.isEmpty())
        return {};
    const QString path = QDir(resources).filePath(relative);
    if (QFileInfo::exists(path) || !QFileInfo(resources).isDir())
        return path;
    // Made step by step below the deepest folder that is there, once the
    // held bundle says that folder is still its own.
    QStringList missing;
    QString existing = path;
    while (!QFileInfo::exists(existing)) {
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    if (const QString refused = AtomicFile::confinementError(QDir(existing).filePath(missing.first())); !refused.isEmpty()) {
        logLine(refused);
        return path;
    }
    for (const QString& step : std::as_const(missing)) {
        existing = QDir(existing).filePath(step);
        if (!AtomicFile::makeFolder(existing))
            break;
    }
    return path;
}

// A link inside a bundle would make saves write, and removals delete, files
// elsewhere: such a bundle is not opened. The first link found, or nothing.
QString linkInside(const QString& bundle)
{
    QDirIterator it(bundle, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            return it.filePath();
    }
    return {};
}

// What a link found in a bundle is said to be: one to a place outside the
// project, or one standing in for a file or folder of its own.
QString linkRefusal(const QString& bundle, const QString& link)
{
    const QString realBundle = QFileInfo(bundle).canonicalFilePath();
    QString to = QFileInfo(link).canonicalFilePath();
    if (to.isEmpty()) { // leads nowhere: where it would lead
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(link).constData(), target, sizeof target);
        const QDir folder(QFileInfo(QFileInfo(link).absolutePath()).canonicalFilePath());
        if (length > 0)
            to = QDir::cleanPath(folder.absoluteFilePath(QFile::decodeName(QByteArray(target, length))));
    }
    const bool inside = !realBundle.isEmpty() && (to == realBundle || to.startsWith(realBundle + QLatin1Char('/')));
    return Localized(inside ? QStringLiteral("PROJECT_BUNDLE_HAS_LINK_INSIDE") : QStringLiteral("PROJECT_BUNDLE_HAS_LINK"))
        .arg(QDir(bundle).relativeFilePath(link));
}

// The Images folder as it really lies now, or nothing when it, or a folder
// between it and the bundle, has become a link since the project was opened
// (the check at open no longer holds): a delete or a copy there would reach
// files outside the project.
QString imagesFolderInBundle(const QString& bundle, const QString& images)
{
    const QString realBundle = QFileInfo(bundle).canonicalFilePath();
    const QString realImages = QFileInfo(images).canonicalFilePath();
    if (realBundle.isEmpty() || realImages != realBundle + QStringLiteral("/Contents/Resources/Images")) {
        logLine(QStringLiteral("The project's Images folder is no longer inside the project: %1").arg(images));
        return {};
    }
    return realImages;
}

// The entries a user sees in a folder: no hidden ones, no links.
QFileInfoList visibleEntries(const QString& folder, QDir::Filters kinds = QDir::Dirs | QDir::Files)
{
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryInfoList(kinds | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

// A copy is a new file, not one with the source's mode (see
// AtomicFile::openNew); one that replaces the file at `target` keeps that
// file's mode but for others' rights.
bool copyAfresh(const QString& source, const QString& staged, const QString& target, const QString& folder, QString* error)
{
    QFile in(source);
    QFile out(staged);
    if (!PictureCopy::openSource(in, error))
        return false;
    if (!AtomicFile::openNew(out)) {
        if (error)
            *error = PictureCopy::notWritten(folder, fileFailureReason(errno));
        return false;
    }
    AtomicFile::keepModeOf(target, out.handle());
    if (!PictureCopy::pour(in, out, folder, error))
        return false;
    if (!out.flush()) {
        if (error)
            *error = PictureCopy::notWritten(folder, out.errorString());
        return false;
    }
    return true;
}

bool copyTree(const QString& source, const QString& destination)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return copyAfresh(source, destination, destination, QFileInfo(destination).absolutePath(), nullptr);
    if (!AtomicFile::makeFolder(destination))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        if (!copyTree(entry.filePath(), QDir(destination).filePath(entry.fileName())))
            return false;
    return true;
}

bool renamePath(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The copy is made beside the destination first and moved into place only when
// whole, so a failed copy keeps the old file and a file copied onto itself stays.
// error says why a copy failed, for the user.
bool copyReplacing(const QString& source, const QString& destination, QString* error = nullptr)
{
    const QFileInfo to(destination);
    const QString folder = to.absolutePath();
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Pictures obey the same guard as the data files: nothing lands through
    // a folder of the bundle swapped for a link since it was opened.
    if (const QString refused = AtomicFile::confinementError(destination); !refused.isEmpty()) {
        logLine(refused);
        return fail(PictureCopy::folderRefused(folder));
    }
    const QFileInfo from(source);
    if (from.isSymLink())
        return fail(Localized(QStringLiteral("PICTURE_SOURCE_UNREADABLE"))
                        .arg(source, Localized(QStringLiteral("PICTURE_SOURCE_IS_LINK"))));
    if (!from.isDir()) {
        QFile readable(source);
        if (!PictureCopy::openSource(readable, error))
            return false;
    }
    const QString sourceCanonical = from.canonicalFilePath();
    if (to.exists() && sourceCanonical == to.canonicalFilePath())
        return true;
    const QString parentCanonical = QFileInfo(folder).canonicalFilePath();
    if (parentCanonical.isEmpty() || !QFileInfo(parentCanonical).isDir())
        return fail(PictureCopy::folderRefused(folder));
    if (from.isDir() && (parentCanonical + '/').startsWith(sourceCanonical + '/'))
        return fail(PictureCopy::notWritten(folder, source));

    errno = 0;
    QTemporaryDir staging(QDir(parentCanonical).filePath(QStringLiteral(".copy-XXXXXX")));
    if (!staging.isValid())
        return fail(PictureCopy::notWritten(folder, errno ? fileFailureReason(errno) : staging.errorString()));
    const QString staged = staging.filePath(QStringLiteral("item"));
    const QString target = QDir(parentCanonical).filePath(to.fileName());
    if (from.isFile()) {
        if (!copyAfresh(source, staged, target, folder, error))
            return false;
    } else if (!copyTree(source, staged)) {
        return fail(PictureCopy::notWritten(folder, source));
    }
    if (from.isFile() && (!to.exists() || to.isFile()))
        return renamePath(staged, target) || fail(PictureCopy::notWritten(folder, fileFailureReason(errno)));
    // A folder, or a change of kind: move the old one aside, then the new one in.
    const QString previous = staging.filePath(QStringLiteral("previous"));
    if (to.exists() || to.isSymLink()) {
        if (!renamePath(target, previous))
            return fail(PictureCopy::notWritten(folder, fileFailureReason(errno)));
    }
    if (!renamePath(staged, target)) {
        const QString why = fileFailureReason(errno);
        renamePath(previous, target);
        return fail(PictureCopy::notWritten(folder, why));
    }
    return true;
}

QVariantMap infoPlist()
{
    return {
        {QStringLiteral("CFBundleInfoDictionaryVersion"), QStringLiteral("6.0")},
        {QStringLiteral("CFBundleVersion"), QStringLiteral("1.0")},
        {QStringLiteral("CFBundleName"), QStringLiteral("Orvalis")},
        {QStringLiteral("CFBundleIconFile"), QStringLiteral("Orvalis.icns")},
    };
}

// Nothing when the file's bytes could not all be had (it may be whole); an
// empty dictionary when it was read and holds none.
std::optional<QVariantMap> readDictionary(const QString& path, QString* error)
{
    bool notReached = false;
    const std::optional<QVariant> root = PropertyList::read(path, error, PropertyList::KeyOrder::Sorted, &notReached);
    if (notReached)
        return std::nullopt;
    if (!root)
        return QVariantMap();
    if (root->typeId() != QMetaType::QVariantMap) {
        if (error)
            *error = QStringLiteral("not a dictionary");
        return QVariantMap();
    }
    return root->toMap();
}

// The file's own pixels, unconverted, as the project hands them on; turned
// the way the camera was held.
Image projectPictureFromFile(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage pixels = reader.read();
    return pixels.isNull() ? Image() : Image(pixels);
}

// Kept decoded across opens: a project opened again, or another project on the
// same template, reads none of its unchanged pictures again, and what is made
// from them (tinted icons) is found by the same picture.
QImage projectPicture(const QString& path)
{
    return PictureFileCache::picture(path, &projectPictureFromFile).pixels();
}

QList<OneProject::ImageEntry> loadImageFolder(const QString& folder)
{
    QList<OneProject::ImageEntry> entries;
    for (const QFileInfo& entry : visibleEntries(folder, QDir::Files)) {
        const QImage image = projectPicture(entry.filePath());
        if (!image.isNull())
            entries.append({image, entry.fileName()});
    }
    return entries;
}

// Where new projects live until their first save: the user's own cache, not
// the temporary folder every user shares.
QString temporaryProjectsFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return madeOnDemand(QDir(base).filePath(QStringLiteral("Orvalis/New projects")));
}

}

OneProject::OneProject()
    : m_unsavedFiles(std::make_unique<UnsavedFiles>([this] { return projectPath(); }))
{
}

OneProject::~OneProject() = default;

// --- Bundle and settings

QString OneProject::templateNameForIdentifier(const QString& identifier)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("com.orvalis.dudorerizaz"), QStringLiteral("DuDoreriZaz")},
        {QStringLiteral("com.orvalis.davevu"), QStringLiteral("DaVevu")},
        {QStringLiteral("com.orvalis.vozevozudod"), QStringLiteral("VoZevoZudod")},
        {QStringLiteral("com.orvalis.rivedorivira"), QStringLiteral("RiVedoRivira")},
        {QStringLiteral("com.orvalis.DoZuriRadariz"), QStringLiteral("DoZuriRadariz")},
        {QStringLiteral("com.orvalis.redovodaravi"), QStringLiteral("RedoVodaravi")},
        {QStringLiteral("com.orvalis.foodtruck"), QStringLiteral("RoZuduDizod")},
        {QStringLiteral("com.orvalis.wordpress"), QStringLiteral("Wordpress")},
        {QStringLiteral("com.orvalis.prestashop"), QStringLiteral("Prestashop")},
    };
    const QString name = names.value(identifier);
    if (name.isEmpty() || TemplatesManager::sharedManager().pathWithTemplateName(name).isEmpty())
        return kDefaultTemplate;
    return name;
}

std::optional<QVariantMap> OneProject::loadSettingsWithFilename(const QString& path, QString* error)
{
    setSavePath(path);
    if (const QString link = linkInside(bundlePath()); !link.isEmpty()) {
        if (error)
            *error = linkRefusal(bundlePath(), link);
        return std::nullopt;
    }
    // A save stopped midway is completed or undone from the copies it kept,
    // and only then are its temporaries cleared away. One that can be neither
    // leaves its copies in a folder beside the bundle, where the user sees
    // them and no sweep runs, and is told of once.
    m_interruptedSaves = {};
    const QFileInfo bundle(bundlePath());
    AtomicFile::recoverCommits(bundlePath(), &m_interruptedSaves,
                               bundle.dir().filePath(QStringLiteral("%1 - older copies %2")
                                                         .arg(bundle.completeBaseName(),
                                                              QDate::currentDate().toString(Qt::ISODate))));
    // Left unsettled on a disk that cannot be written, the files may be part
    // old, part new: such a project is not opened as if whole.
    if (!m_interruptedSaves.unsettled.isEmpty()
        && (::access(QFile::encodeName(bundlePath()).constData(), W_OK) != 0
            || ::access(QFile::encodeName(projectPath()).constData(), W_OK) != 0)) {
        if (error)
            *error = Localized(QStringLiteral("PROJECT_UNFINISHED_SAVE_READ_ONLY"))
                         .arg(m_interruptedSaves.unsettledBriefly.join(QStringLiteral("; ")));
        return std::nullopt;
    }
    AtomicFile::removeStaleTemporaries(bundlePath());
    QString readError;
    const std::optional<QVariantMap> read = readDictionary(subfolder(projectPath(), kSettings), &readError);
    // Nothing of a settings file that cannot be read is taken in. One that is
    // there but reads as no settings is damaged: the user is told so, the
    // reader's own words go to the log.
    if (read && read->isEmpty()) {
        logLine(QStringLiteral("Settings of %1 not read: %2").arg(bundlePath(), readError.isEmpty() ? QStringLiteral("empty") : readError));
        readError = Localized(QStringLiteral("PROJECT_SETTINGS_DAMAGED"));
    } else if (!read) {
        // Not opened, or not read to its end: it may be whole, and the user
        // can make it readable.
        logLine(QStringLiteral("Settings of %1 not read: %2").arg(bundlePath(), readError));
        readError = Localized(QStringLiteral("PROJECT_SETTINGS_NOT_OPENED")).arg(readError);
    }
    if (error)
        *error = readError;
    if (!read || read->isEmpty())
        return std::nullopt;
    const QVariantMap& envelope = *read;

    m_appName = envelope.value(QStringLiteral("AppName")).toString();
    m_appNameNotSet = false;
    m_serverAppID = envelope.value(QStringLiteral("ServerAppID")).toInt();
    const QVariant ids = envelope.value(QStringLiteral("ServerAppIDs"));
    m_serverAppIDs = ids.typeId() == QMetaType::QVariantMap ? ids.toMap() : QVariantMap();
    m_identifier = envelope.value(QStringLiteral("identifier")).toString();

    const QString templateName = templateNameForIdentifier(m_identifier);
    loadImages();
    loadTemplate(TemplatesManager::sharedManager().pathWithTemplateName(templateName));
    m_modified = false;
    if (envelope.isEmpty())
        return std::nullopt;
    return envelope;
}

bool OneProject::loadTemplate(const QString& templateFolder)
{
    if (templateFolder.isEmpty())
        return false;
    QString error;
    const std::optional<QVariantMap> settings = readDictionary(QDir(templateFolder).filePath(kSettings), &error);
    if (!settings || !error.isEmpty())
        return false;
    m_type = settings->value(QStringLiteral("type")).toInt();
    if (m_identifier.isEmpty())
        m_identifier = settings->value(QStringLiteral("identifier")).toString();
    m_basicViews.clear();
    m_templatePath = templateFolder;
    loadTemplateImages(templateFolder);
    return true;
}

std::optional<Error> OneProject::createTmpBundle()
{
    auto folder = std::make_unique<QTemporaryDir>(
        QDir(temporaryProjectsFolder()).filePath(QStringLiteral("XXXXXX")));
    if (!folder->isValid())
        return projectError(QStringLiteral("PROJECT_BUNDLE_NOT_CREATED"), folder->errorString());
    const QString path = folder->filePath(QStringLiteral("New project"));
    m_tmpFolder = std::move(folder);
    if (std::optional<Error> error = createProjetBundle(path))
        return error;
    m_tmpPath = path;
    m_tmpProject = true;
    return std::nullopt;
}

std::optional<Error> OneProject::makeBundle(const QString& path)
{
    const QString bundle = path + QStringLiteral(".bundle");
    // The folder it lies in is the user's, as any; the bundle's own are the project's.
    QDir().mkpath(QFileInfo(bundle).absolutePath());
    QString folder = bundle;
    for (const QString& step : {QString(), QStringLiteral("Contents"), QStringLiteral("Resources"), QStringLiteral("Images")}) {
        if (!step.isEmpty())
            folder = QDir(folder).filePath(step);
        if (!QFileInfo(folder).isDir() && !AtomicFile::makeFolder(folder))
            return projectError(QStringLiteral("PROJECT_BUNDLE_NOT_CREATED"), bundle);
    }
    QString error;
    if (!PropertyList::write(infoPlist(), QDir(bundle).filePath(QStringLiteral("Contents/Info.plist")), &error))
        return projectError(QStringLiteral("PROJECT_BUNDLE_NOT_CREATED"), error);
    return std::nullopt;
}

std::optional<Error> OneProject::createProjetBundle(const QString& path)
{
    std::optional<Error> error = makeBundle(path);
    setSavePath(path);
    m_tmpProject = false;
    return error;
}

void OneProject::copyFolderEntries(const QString& fromFolder, const QString& toFolder)
{
    for (const QFileInfo& entry : visibleEntries(fromFolder))
        copyFile(entry.filePath(), QDir(toFolder).filePath(entry.fileName()));
}

void OneProject::copyCatalogImages(const QString& templateFolder)
{
    copyFolderEntries(subfolder(templateFolder, QStringLiteral("Images/Catalogs")), catalogsImagesPath());
}

void OneProject::copyStoreImages(const QString& templateFolder)
{
    copyFolderEntries(subfolder(templateFolder, QStringLiteral("Images/Store")), storeImagesPath());
}

namespace {
namespace oneproject {

bool namedByContent(const QString& name);
QSet<QString> namesIn(const QVariantList& settings);
void removeFilesNamed(const QString& folder, const QSet<QString>& names);

} // namespace oneproject
} // namespace

std::optional<Error> OneProject::saveNewBundle(const QString& path, const QVariantList& settings,
                                              const QSet<QString>& catalogPicturesLeft)
{
    const QString from = projectPath();
    if (!m_tmpProject || from.isEmpty())
        return projectError(QStringLiteral("PROJECT_BUNDLE_NOT_CREATED"), path);
    if (std::optional<Error> error = makeBundle(path))
        return error;
    const QString to = QDir(path + QStringLiteral(".bundle")).filePath(QStringLiteral("Contents/Resources"));

    // What the temporary bundle took and let go of since is not carried over.
    const QSet<QString> named = settings.isEmpty() ? QSet<QString>() : oneproject::namesIn(settings);
    QStringList failed;
    for (const QFileInfo& entry : visibleEntries(QDir(from).filePath(QStringLiteral("Images")))) {
        if (!settings.isEmpty() && entry.isFile() && oneproject::namedByContent(entry.fileName()) && !named.contains(entry.fileName()))
            continue;
        const QString destination = QDir(to).filePath(QStringLiteral("Images/") + entry.fileName());
        if (!copyFile(entry.filePath(), destination))
            failed << entry.fileName();
    }
    QSet<QString> left = catalogPicturesLeft;
    left.removeIf([&](const QString& name) { return named.contains(name); });
    oneproject::removeFilesNamed(QDir(to).filePath(QStringLiteral("Images/Catalogs")), left);
    // A file the project never had is nothing to lose. The shop's file goes
    // with what a push noted beside it and it may not hold yet.
    for (const QString& name : {QStringLiteral("Store.xml"), QFileInfo(PushJournal::path(from)).fileName(),
                                QStringLiteral("Database.xml"), QStringLiteral("Screenshots")}) {
        const QString source = QDir(from).filePath(name);
        if (QFileInfo::exists(source) && !copyFile(source, QDir(to).filePath(name)))
            failed << name;
    }
    if (!failed.isEmpty())
        return projectError(QStringLiteral("PROJECT_FIRST_SAVE_FAILED"), failed.join(QStringLiteral(", ")));

    if (m_tmpFolder)
        m_tmpFolder->remove();
    else if (!m_tmpPath.isEmpty())
        QDir(m_tmpPath + QStringLiteral(".bundle")).removeRecursively();
    m_tmpFolder.reset();
    setSavePath(path);
    m_tmpPath.clear();
    m_tmpProject = false;
    loadImages();
    return std::nullopt;
}

std::optional<Error> OneProject::moveBundleReplacing(const QString& path)
{
    const QString from = bundlePath();
    const QString to = path + QStringLiteral(".bundle");
    if (m_tmpProject || from.isEmpty() || path.isEmpty())
        return projectError(QStringLiteral("PROJECT_BUNDLE_NOT_CREATED"), to);
    const QByteArray fromName = QFile::encodeName(from);
    const QByteArray toName = QFile::encodeName(to);
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink()) {
        // One step where the file system can: at no moment is there no bundle
        // at the target. Elsewhere the old one steps aside first, and comes
        // back when the new one cannot go in.
        QString old = from;
        if (renameat2(AT_FDCWD, fromName.constData(), AT_FDCWD, toName.constData(), RENAME_EXCHANGE) != 0) {
            if (errno != EINVAL && errno != ENOSYS)
                return renameError(to);
            old = QFileInfo(from).absolutePath() + QStringLiteral("/.replaced.bundle");
            const QByteArray oldName = QFile::encodeName(old);
            if (std::rename(toName.constData(), oldName.constData()) != 0)
                return renameError(to);
            if (std::rename(fromName.constData(), toName.constData()) != 0) {
                const Error error = renameError(to);
                std::rename(oldName.constData(), toName.constData());
                return error;
            }
        }
        // The old bundle now sits beside where the new one was written.
        if (!QDir(old).removeRecursively() && !QFile::remove(old))
            logLine(QStringLiteral("The replaced project could not be removed: %1").arg(old));
    } else if (std::rename(fromName.constData(), toName.constData()) != 0) {
        return renameError(to);
    }
    setSavePath(path);
    return std::nullopt;
}

bool OneProject::saveData(const QByteArray& data, const QString& path, const QString& fileName, QString* error)
{
    const QString target = PathComponent::child(
        path.isEmpty() ? QString() : QDir(path + QStringLiteral(".bundle")).filePath(QStringLiteral("Contents/Resources")),
        fileName);
    if (target.isEmpty()) {
        if (error)
            *error = QStringLiteral("no place to write %1").arg(fileName);
        return false;
    }
    return AtomicFile::write(target, data, error);
}

std::optional<Error> OneProject::saveSettings(const std::optional<QVariantMap>& settings,
                                              const std::optional<QVariantList>& globalModules,
                                              const std::optional<QVariantList>& modules)
{
    QVariantMap envelope{
        {QStringLiteral("generatedby"), QStringLiteral("2.0.0")},
        {QStringLiteral("minimumplayer"), QStringLiteral("2.0.0")},
        {QStringLiteral("version"), QStringLiteral("2.0")},
        {QStringLiteral("type"), qint64(m_type)},
        {QStringLiteral("ServerAppID"), qint64(m_serverAppID)},
        {QStringLiteral("ServerAppIDs"), m_serverAppIDs},
    };
    if (!m_identifier.isEmpty())
        envelope.insert(QStringLiteral("identifier"), m_identifier);
    if (!m_appName.isEmpty())
        envelope.insert(QStringLiteral("AppName"), m_appName);
    if (modules)
        envelope.insert(QStringLiteral("modules"), *modules);
    if (globalModules)
        envelope.insert(QStringLiteral("globalModules"), *globalModules);
    if (settings)
        envelope.insert(QStringLiteral("settings"), *settings);

    if (!m_savePath.isEmpty())
        AtomicFile::removeStaleTemporaries(bundlePath());
    QString error;
    if (!saveData(PropertyList::toXml(envelope), m_savePath, kSettings, &error)) {
        logLine(QStringLiteral("Settings not saved: %1").arg(error));
        return projectError(QStringLiteral("PROJECT_SETTINGS_NOT_SAVED"), error);
    }
    m_modified = false;
    return std::nullopt;
}

// --- Folders

void OneProject::setSavePath(const QString& path)
{
    m_savePath = path;
    m_bundleConfinement = AtomicFile::Confinement(bundlePath(), Localized(QStringLiteral("PROJECT_FOLDER_GONE")));
}

QString OneProject::bundlePath() const
{
    return m_savePath.isEmpty() ? QString() : m_savePath + QStringLiteral(".bundle");
}

QString OneProject::projectPath() const
{
    return subfolder(bundlePath(), QStringLiteral("Contents/Resources"));
}

QString OneProject::imagesPath() const
{
    return madeInResources(projectPath(), QStringLiteral("Images"));
}

QString OneProject::catalogsImagesPath() const
{
    return madeInResources(projectPath(), QStringLiteral("Images/Catalogs"));
}

QString OneProject::storeImagesPath() const
{
    return madeInResources(projectPath(), QStringLiteral("Images/Store"));
}

QString OneProject::screenshotsPath() const
{
    return madeInResources(projectPath(), QStringLiteral("Screenshots"));
}

QString OneProject::screenshotsPathForDeviceType(int deviceType) const
{
    return madeInResources(projectPath(), QStringLiteral("Screenshots/") + QString::number(deviceType));
}

QString OneProject::templateImagesPath() const
{
    return subfolder(m_templatePath, QStringLiteral("Albums/Images"));
}

int OneProject::appIDForAccount(const QString& account) const
{
    return m_serverAppIDs.value(account).toInt();
}

void OneProject::setAppID(int appID, const QString& account)
{
    m_serverAppIDs.insert(account, qint64(appID));
}

bool OneProject::copyFile(const QString& source, const QString& destination, QString* error)
{
    if (copyReplacing(source, destination, error))
        return true;
    logLine(QStringLiteral("Probleme lors de la copie d'une image dans copyFile:"));
    return false;
}

// --- Images

void OneProject::loadImages()
{
    m_images.clear();
    for (const ImageEntry& entry : loadImageFolder(imagesPath()))
        addImage(entry.image, entry.imageName);
}

void OneProject::loadTemplateImages(const QString& templateFolder)
{
    m_templateImagePaths.clear();
    m_templateImageCache.clear();
    for (const QFileInfo& entry : visibleEntries(subfolder(templateFolder, QStringLiteral("Images")), QDir::Files))
        m_templateImagePaths.insert(entry.fileName(), entry.filePath());
}

void OneProject::addImage(const QImage& image, const QString& name)
{
    if (image.isNull())
        return;
    for (ImageEntry& entry : m_images) {
        if (entry.imageName == name) {
            entry.image = image;
            return;
        }
    }
    m_images.append({image, name});
}

QImage OneProject::imageWithName(const QString& name) const
{
    const QImage common = imageInCommonWithName(name);
    if (!common.isNull())
        return common;
    for (const ImageEntry& entry : m_images)
        if (entry.imageName == name)
            return entry.image;
    return imageInTemplateWithName(name);
}

QImage OneProject::imageInTemplateWithName(const QString& name) const
{
    const auto path = m_templateImagePaths.constFind(name);
    if (path == m_templateImagePaths.cend())
        return {};
    auto cached = m_templateImageCache.find(name);
    if (cached == m_templateImageCache.end())
        cached = m_templateImageCache.insert(name, projectPicture(*path));
    return *cached;
}

QImage OneProject::imageInCommonWithName(const QString& name)
{
    // Every simulated control asks on every drawing; the resources never change.
    static QHash<QString, QImage> loaded;
    const ResourceLocator& resources = ResourceLocator::shared();
    QString path = resources.pathForResource(name);
    if (path.isEmpty())
        path = resources.imagePath(name);
    if (path.isEmpty())
        return {};
    auto it = loaded.constFind(path);
    if (it == loaded.cend())
        it = loaded.insert(path, QImage(path));
    return it.value();
}

void OneProject::deleteImage(const QString& name)
{
    if (m_tmpProject) {
        const QString path = PathComponent::child(imagesFolderInBundle(bundlePath(), imagesPath()), name);
        if (!path.isEmpty() && QFileInfo(path).isFile() && AtomicFile::confinementError(path).isEmpty())
            QFile::remove(path);
    } else if (PathComponent::isValid(name)) {
        m_pendingImages.remove(name);
    }
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        if (m_images.at(i).imageName == name) {
            m_images.removeAt(i);
            return;
        }
    }
}

bool OneProject::copyAndAddImageWithSrc(const QString& source, const QString& name, QString* error)
{
    const QString images = imagesPath();
    const QString folder = imagesFolderInBundle(bundlePath(), images);
    if (!PathComponent::isValid(name)) {
        if (error)
            *error = PictureCopy::notWritten(images, name);
        return false;
    }
    // A bundle whose Images folder is no longer its own, or no folder, takes
    // nothing, now or at Save.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (error)
            *error = PictureCopy::folderRefused(images);
        return false;
    }
    // A never-saved project's folder is no saved bundle: it takes the picture at once.
    if (m_tmpProject) {
        // Only a file is a picture: a folder would be copied whole.
        QFile readable(source);
        if (!PictureCopy::openSource(readable, error))
            return false;
        const QString destination = PathComponent::child(folder, name);
        if (!copyReplacing(source, destination, error))
            return false;
        addImage(projectPicture(destination), name);
        return true;
    }
    const QString pending = m_pendingImages.take(source, name, error);
    if (pending.isEmpty())
        return false;
    addImage(projectPicture(pending), name);
    return true;
}

namespace {
namespace oneproject {

void collectStrings(const QVariant& value, QSet<QString>& strings)
{
    StringExtensions::forEachText(value, [&strings](const QString& text) { strings.insert(text); });
}

// The wells name what they take by its content (an MD5 in capitals, after the
// well's prefix): such a picture is the user's dropping, and no template's.
bool namedByContent(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:[A-Za-z]+_(?:[0-9]+_)?)?[0-9A-F]{32}(?:\\.[A-Za-z0-9]{1,8})?$"));
    return pattern.match(name).hasMatch();
}

// Every text of the settings, and the last part of each that is a path.
QSet<QString> namesIn(const QVariantList& settings)
{
    QSet<QString> named;
    collectStrings(QVariant(settings), named);
    const QSet<QString> texts = named;
    for (const QString& text : texts)
        if (text.contains(QLatin1Char('/')))
            named.insert(text.section(QLatin1Char('/'), -1));
    return named;
}

// The files below folder, in its subfolders too but never through a link.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

void removeFilesNamed(const QString& folder, const QSet<QString>& names)
{
    if (names.isEmpty())
        return;
    for (const QString& path : filesBelow(folder)) {
        if (!names.contains(QFileInfo(path).fileName()) || !AtomicFile::confinementError(path).isEmpty())
            continue;
        if (!QFile::remove(path))
            logLine(QStringLiteral("A picture the catalogs no longer name was not removed: %1").arg(path));
    }
}

} // namespace oneproject
} // namespace

QSet<QString> OneProject::templateCatalogPictures() const
{
    QSet<QString> names;
    if (m_templatePath.isEmpty())
        return names;
    for (const QString& path : oneproject::filesBelow(subfolder(m_templatePath, QStringLiteral("Images/Catalogs"))))
        names.insert(QFileInfo(path).fileName());
    return names;
}

QSet<QString> OneProject::catalogPicturesByContent() const
{
    const QString images = imagesFolderInBundle(bundlePath(), subfolder(projectPath(), QStringLiteral("Images")));
    const QSet<QString> fromTemplate = templateCatalogPictures();
    QSet<QString> names;
    for (const QString& path : oneproject::filesBelow(subfolder(images, QStringLiteral("Catalogs"))))
        if (const QString name = QFileInfo(path).fileName(); oneproject::namedByContent(name) || fromTemplate.contains(name))
            names.insert(name);
    return names;
}

void OneProject::removeCatalogPictures(QSet<QString> names, const QVariantList& settings)
{
    const QSet<QString> named = oneproject::namesIn(settings);
    const QSet<QString> fromTemplate = templateCatalogPictures();
    names.removeIf([&](const QString& name) {
        return named.contains(name) || !(oneproject::namedByContent(name) || fromTemplate.contains(name));
    });
    const QString images = imagesFolderInBundle(bundlePath(), subfolder(projectPath(), QStringLiteral("Images")));
    oneproject::removeFilesNamed(subfolder(images, QStringLiteral("Catalogs")), names);
}

std::optional<Error> OneProject::saveImages(PendingImages::Written* written, const QVariantList& settings)
{
    if (m_tmpProject)
        return std::nullopt;
    QSet<QString> named;
    if (!settings.isEmpty()) {
        oneproject::collectStrings(QVariant(settings), named);
        const QString folder = imagesFolderInBundle(bundlePath(), subfolder(projectPath(), QStringLiteral("Images")));
        const QStringList onDisk = folder.isEmpty() ? QStringList() : QDir(folder).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : onDisk + m_pendingImages.takenNames())
            if (oneproject::namedByContent(name) && !named.contains(name))
                m_pendingImages.unnamed(name);
    }
    if (m_pendingImages.isEmpty())
        return std::nullopt;
    // The Images folder is made on demand, but not the bundle's folders: a
    // bundle whose folder went with its disk must fail to save, not come back
    // holding only what this save writes.
    const QString images = QFileInfo::exists(projectPath()) ? imagesPath() : subfolder(projectPath(), QStringLiteral("Images"));
    const QString folder = imagesFolderInBundle(bundlePath(), images);
    const QStringList failed = m_pendingImages.write(folder, written);
    // A picture the settings name stays, whoever let it go: two wells may show one.
    if (!settings.isEmpty())
        written->removed.removeIf([&](const auto& removed) { return named.contains(removed.key()); });
    // Removed pictures leave with the commit of the settings that no longer
    // name them, even when it is completed only by the next open.
    for (auto it = written->removed.cbegin(); it != written->removed.cend(); ++it)
        if (const QString path = PathComponent::child(folder, it.key()); !path.isEmpty() && AtomicFile::confinementError(path).isEmpty())
            AtomicFile::Batch::removeOnCommit(path);
    if (failed.isEmpty())
        return std::nullopt;
    return projectError(QStringLiteral("PROJECT_IMAGES_NOT_SAVED"), failed.join(QStringLiteral(", ")));
}

void OneProject::imagesSaved(const PendingImages::Written& written)
{
    if (m_tmpProject)
        return;
    // The settings on disk no longer name them, so nothing is lost; the next
    // save tries again.
    const QStringList kept = m_pendingImages.saved(imagesFolderInBundle(bundlePath(), imagesPath()), written);
    if (!kept.isEmpty())
        logLine(QStringLiteral("Pictures the project no longer names were not removed: %1").arg(kept.join(QStringLiteral(", "))));
}

bool OneProject::copyAndAddImageWithSrc(const QString& source)
{
    return copyAndAddImageWithSrc(source, QFileInfo(source).fileName());
}

bool OneProject::copyImageWithSrc(const QString& source, const QString& folder, const QString& name)
{
    const QString destination = PathComponent::child(folder, name);
    if (!destination.isEmpty() && copyReplacing(source, destination))
        return true;
    logLine(QStringLiteral("Probleme lors de la copie d'une image avec copyImageWithSrc:withDstName:"));
    return false;
}

// --- Screens

namespace {

// Screen types that make a root of their own name; "SimpleView" is the plain screen.
const char* const kRootScreenTypes[] = {
    "SplashScreen", "TabBarView", "SideBarView", "SideBarAnimatedView", "MenuFrostedView",
    "MenuListView", "ButtonsMenuView", "MenuMetroView",
};

// Page identifier to the page template laid on its screen.
const char* const kPageTemplates[][2] = {
    {"PageMenuButtons", "ScreenMenuButtons.xml"},
    {"PageMenuList", "ScreenMenuList.xml"},
    {"PageMenuMetro", "ScreenMenuMetro.xml"},
    {"PageBrowser", "ScreenBrowser.xml"},
    {"PageContactFull", "ScreenContactFull.xml"},
    {"PageFavorites", "ScreenFavorites.xml"},
    {"PageFacebookAlbums", "ScreenFacebookAlbums.xml"},
    {"PageFacebookFeed", "ScreenFacebookFeed.xml"},
    {"PageFacebookEvents", "ScreenFacebookEvents.xml"},
    {"PageFacebookEventDetail", "ScreenFacebookEventDetail.xml"},
    {"PageInfos", "ScreenInfos.xml"},
    {"PageITunes", "ScreenITunes.xml"},
    {"PageMap", "ScreenMap.xml"},
    {"PageMapLocation", "ScreenMapLocation.xml"},
    {"PageNews", "ScreenNews.xml"},
    {"PageNewsDetail", "ScreenNewsDetail.xml"},
    {"PagePostDetail", "ScreenPostDetail.xml"},
    {"PagePhotos", "ScreenPhotos.xml"},
    {"PagePhotosSets", "ScreenPhotosSets.xml"},
    {"PagePhotosSets_2", "ScreenPhotosSets_2.xml"},
    {"PagePodcasts", "ScreenPodcasts.xml"},
    {"PagePodcastsAudio", "ScreenPodcastsAudio.xml"},
    {"PagePodcastsVideo", "ScreenPodcastsVideo.xml"},
    {"PagePOIList", "ScreenPOIList.xml"},
    {"PagePOIListDetail", "ScreenPOIListDetail.xml"},
    {"PagePOIMap", "ScreenPOIMap.xml"},
    {"PageQuickLinks", "ScreenQuickLinks.xml"},
    {"PageShareRate", "ScreenShareRate.xml"},
    {"PageSoundCloud", "ScreenSoundCloud.xml"},
    {"PageTwitter", "ScreenTwitter.xml"},
    {"PageTwitter_2", "ScreenTwitter_2.xml"},
    {"PageTwitterDetail", "ScreenTwitterDetail.xml"},
    {"PageVideos", "ScreenVideos.xml"},
    {"PageVideosDetail", "ScreenVideosDetail.xml"},
    {"PageWeather", "ScreenWeather.xml"},
    {"PageWordpressSearch", "ScreenWordpressSearch.xml"},
    {"PageGenericGrid", "ScreenGenericGrid.xml"},
    {"PageGenericList", "ScreenGenericList.xml"},
    {"PageGenericListWithHeader", "ScreenGenericListWithHeader.xml"},
    {"PageCatalogRecordRecipe", "ScreenCatalogRecordRecipe.xml"},
    // A favourites list's record page is a recipe's record page.
    {"PageRecipesDetail", "ScreenCatalogRecordRecipe.xml"},
    {"PageCatalogRecordStore", "ScreenCatalogRecordStore.xml"},
    {"PageStoreCart", "ScreenStoreCart.xml"},
    {"PageStoreListWithHeader", "ScreenStoreListWithHeader.xml"},
    {"PageStoreProduct", "ScreenStoreProduct.xml"},
    {"PageStoreProductFullscreen", "ScreenStoreProductFullscreen.xml"},
    {"PageStoreProductHalfPage", "ScreenStoreProductHalfPage.xml"},
    {"PageStoreUserInfos", "ScreenStoreUser.xml"},
    {"PageStoreLocation", "ScreenStoreLocation.xml"},
    {"PageStore_Tablet", "ScreenStore_iPad.xml"},
};

bool isRootScreenType(const QString& type)
{
    for (const char* name : kRootScreenTypes)
        if (type == QLatin1String(name))
            return true;
    return false;
}

} // namespace

QString OneProject::pageTemplateForIdentifier(const QString& identifier)
{
    for (const auto& row : kPageTemplates)
        if (identifier == QLatin1String(row[0]))
            return QLatin1String(row[1]);
    return QString();
}

BasicView* OneProject::createView(const QVariantMap& pageDescription)
{
    QVariantMap screen{
        {QStringLiteral("FrameOriginX"), WidgetKeys::integer(0)},
        {QStringLiteral("FrameOriginY"), WidgetKeys::integer(0)},
    };
    for (const char* key : {"Type", "Name", "UUID", "Identifier", "Orientation"}) {
        const auto value = pageDescription.constFind(QLatin1String(key));
        if (value != pageDescription.cend())
            screen.insert(QLatin1String(key), *value);
    }

    const QString type = pageDescription.value(QStringLiteral("Type")).toString();
    const bool root = isRootScreenType(type);
    if (type != QLatin1String("SimpleView") && !root) {
        logLine(QStringLiteral("unknown view type"));
        return nullptr;
    }

    // The screen is registered under its name, type, UUID and identifier now
    // and made at its first use: a project's modules ask for many pages at
    // open, and most are shown only later, if ever.
    auto shell = std::make_unique<BasicView>();
    shell->setType(root ? type : QStringLiteral("SimpleView"));
    const auto name = pageDescription.constFind(QStringLiteral("Name"));
    shell->setName(name != pageDescription.cend() ? name->toString() : shell->type());
    shell->setUUID(screen.contains(QStringLiteral("UUID")) ? screen.value(QStringLiteral("UUID")).toString()
                                                           : StringExtensions::stringUniqueID());
    const QString identifier = WidgetKeys::stringValue(pageDescription, QStringLiteral("Identifier"));
    shell->setIdentifier(identifier);
    const qint32 orientation = WidgetKeys::intValue(pageDescription, QStringLiteral("Orientation"));
    shell->makeAtFirstUse([this, screen, root, orientation](BasicView& view) mutable {
        makeScreen(view, screen, root, orientation);
    });
    return addView(std::move(shell));
}

void OneProject::makeScreen(BasicView& view, QVariantMap& screen, bool root, qint32 orientation)
{
    // What the shell was given stands; making the canvas sets type and UUID afresh.
    const QString type = view.type();
    const QString uuid = view.UUID();
    const QString identifier = view.identifier();
    putScreenSize(screen);
    view.initWithDictionary(screen);
    if (root)
        view.setType(type);
    view.canvas()->createRootItem(screen);
    view.setName(view.name());
    view.setUUID(uuid);
    view.canvas()->setOrientation(orientation);
    const QString pageTemplate = pageTemplateForIdentifier(identifier);
    if (!pageTemplate.isEmpty()) {
        FeaturedScreen::createScreen(pageTemplate, &view);
        // A page filled from another page's template keeps its own name: its
        // module finds it, and numbers its pages' UUIDs, by that name.
        if (view.identifier() != identifier) {
            view.setIdentifier(identifier);
            if (iOSView* made = view.canvas()->rootItem())
                made->setIdentifier(identifier);
        }
    }
}

BasicView* OneProject::addView(std::unique_ptr<BasicView> view)
{
    if (!view)
        return nullptr;
    m_basicViews.push_back(std::move(view));
    return m_basicViews.back().get();
}

void OneProject::putScreenSize(QVariantMap& dictionary) const
{
    // Every screen of a project has the project's size, whatever the dictionary held.
    const bool phone = m_type == 0;
    dictionary.insert(QStringLiteral("FrameSizeWidth"), WidgetKeys::integer(phone ? 320 : 768));
    dictionary.insert(QStringLiteral("FrameSizeHeight"), WidgetKeys::integer(phone ? 480 : 1024));
}

BasicView* OneProject::createSimpleView()
{
    QVariantMap dictionary{
        {QStringLiteral("Name"), QStringLiteral("New Screen")},
        {QStringLiteral("Type"), QStringLiteral("SimpleView")},
        {QStringLiteral("FrameOriginX"), WidgetKeys::integer(0)},
        {QStringLiteral("FrameOriginY"), WidgetKeys::integer(0)},
    };
    putScreenSize(dictionary);
    auto made = std::make_unique<BasicView>();
    made->initWithDictionary(dictionary);
    made->setName(QStringLiteral("New Screen"));
    dictionary.insert(QStringLiteral("UUID"), made->UUID());
    BasicView* view = addView(std::move(made));
    view->canvas()->createRootItem(dictionary);
    return view;
}

BasicView* OneProject::createScreenWithName(const QString& fileName)
{
    BasicView* view = createSimpleView();
    FeaturedScreen::createScreen(fileName, view);
    return view;
}

QList<BasicView*> OneProject::basicViews() const
{
    QList<BasicView*> views;
    views.reserve(qsizetype(m_basicViews.size()));
    for (const auto& view : m_basicViews)
        views.append(view.get());
    return views;
}

BasicView* OneProject::viewAtIndex(qint32 index) const
{
    if (index < 0 || size_t(index) >= m_basicViews.size())
        return nullptr;
    return m_basicViews[size_t(index)].get();
}

BasicView* OneProject::viewForIdentifier(const QString& identifier) const
{
    for (const auto& view : m_basicViews)
        if (view->identifier() == identifier)
            return view.get();
    return nullptr;
}

BasicView* OneProject::basicViewForUUID(const QString& uuid) const
{
    for (const auto& view : m_basicViews)
        if (view->UUID() == uuid)
            return view.get();
    return nullptr;
}

iOSView* OneProject::viewWithUUID(const QString& uuid) const
{
    BasicView* view = basicViewForUUID(uuid);
    return view ? view->canvas()->rootItem() : nullptr;
}

iOSView* OneProject::viewWithIdentifier(const QString& identifier) const
{
    for (const auto& view : m_basicViews) {
        if (!view->isMade() && view->identifier() != identifier)
            continue;
        iOSView* root = view->canvas()->rootItem();
        if (root && root->identifier() == identifier)
            return root;
    }
    return nullptr;
}

QList<BasicView*> OneProject::viewsWithIdentifier(const QString& identifier) const
{
    QList<BasicView*> views;
    for (const auto& view : m_basicViews) {
        // A screen not made yet has the identifier it was registered under.
        if (!view->isMade()) {
            if (view->identifier() == identifier)
                views.append(view.get());
            continue;
        }
        const iOSView* root = view->canvas()->rootItem();
        if (root && root->identifier() == identifier)
            views.append(view.get());
    }
    return views;
}
