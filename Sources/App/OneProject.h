#pragma once

#include "App/PendingImages.h"
#include "Platform/AtomicFile.h"
#include "Platform/Error.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

class BasicView;
class QTemporaryDir;
class UnsavedFiles;
class iOSView;

// The open project document: its bundle on disk ("<savePath>.bundle"), the
// settings file inside it, the images it resolves, and its template.
//
// Bundle layout, inside "<savePath>.bundle":
//   Contents/Info.plist                 application information, written with the bundle
//   Contents/Resources                  the project folder (projectPath)
//   Contents/Resources/Settings         the settings envelope (XML property list)
//   Contents/Resources/Images           the project's images; Catalogs and Store below it
//   Contents/Resources/Screenshots/N    app-store screenshots of device type N
//   Contents/Resources/Store.xml        the local shop
//   Contents/Resources/Database.xml     the local catalog database
//
// A new project lives in a private temporary folder until its first save;
// dropping a never-saved project removes that folder.
class OneProject : public QObject {
public:
    struct ImageEntry {
        QImage image;
        QString imageName;
    };

    OneProject();
    ~OneProject() override;

    // --- Fields
    // Cleared on creation, after loading and after every successful write of the settings.
    bool modified() const { return m_modified; }
    void setModified(bool value) { m_modified = value; }
    // The project's path without the ".bundle" extension.
    QString savePath() const { return m_savePath; }
    // Also holds the bundle where it lies now: a save is refused once the
    // bundle is no longer that folder (moved away, its disk removed) or a
    // folder inside it has been swapped for a link.
    void setSavePath(const QString& path);
    // The template's project folder, from which its settings and images are read.
    QString templatePath() const { return m_templatePath; }
    void setTemplatePath(const QString& path) { m_templatePath = path; }
    // While never saved: the temporary bundle's path without extension.
    QString tmpPath() const { return m_tmpPath; }
    bool tmpProject() const { return m_tmpProject; }
    // 0: phone screens; anything else: tablet screens. Always the template's.
    int type() const { return m_type; }
    void setType(int value) { m_type = value; }
    const QList<ImageEntry>& images() const { return m_images; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& value) { m_identifier = value; }
    QString appName() const { return m_appName; }
    void setAppName(const QString& value) { m_appName = value; }
    bool appNameNotSet() const { return m_appNameNotSet; }
    void setAppNameNotSet(bool value) { m_appNameNotSet = value; }
    int serverAppID() const { return m_serverAppID; }
    void setServerAppID(int value) { m_serverAppID = value; }
    // Account name to the app's id on the maker's service.
    QVariantMap serverAppIDs() const { return m_serverAppIDs; }
    void setServerAppIDs(const QVariantMap& value) { m_serverAppIDs = value; }
    // In memory only: the app's record from the maker's service and the cloud state.
    QVariantMap appInfos() const { return m_appInfos; }
    void setAppInfos(const QVariantMap& value) { m_appInfos = value; }
    bool parseInitialized() const { return m_parseInitialized; }
    void setParseInitialized(bool value) { m_parseInitialized = value; }
    bool parseConnected() const { return m_parseConnected; }
    void setParseConnected(bool value) { m_parseConnected = value; }
    // What the user changed in this project that is not on disk yet.
    UnsavedFiles& unsavedFiles() const { return *m_unsavedFiles; }

    // --- Bundle and settings
    // Opens the saved project at path (no extension): reads its settings, its
    // images and its template. Gives the settings envelope, or nothing when
    // the file is missing or is not a dictionary (error says why).
    // A save stopped midway is settled first; one that cannot be, on a disk
    // that cannot be written, keeps the project from opening (error says why).
    std::optional<QVariantMap> loadSettingsWithFilename(const QString& path, QString* error = nullptr);
    // What the last loadSettingsWithFilename did with saves stopped midway.
    const AtomicFile::Recovery& interruptedSaves() const { return m_interruptedSaves; }
    // Reads the template's "type", identifier (when the project has none) and images.
    // False, changing nothing, when the folder has no readable settings.
    bool loadTemplate(const QString& templateFolder);
    // A new project's bundle, in a fresh private temporary folder.
    std::optional<Error> createTmpBundle();
    // The folders and information file of the bundle of path; the project then lives there.
    std::optional<Error> createProjetBundle(const QString& path);
    void copyCatalogImages(const QString& templateFolder);
    void copyStoreImages(const QString& templateFolder);
    // First save: moves a never-saved project to the bundle of path. The
    // temporary bundle is removed only when everything was carried over; on
    // failure the project stays where it was. With settings, a picture a
    // well took (named by its content) that no text of them names stays
    // behind, as do the catalogs' pictures of the names given.
    std::optional<Error> saveNewBundle(const QString& path, const QVariantList& settings = {},
                                       const QSet<QString>& catalogPicturesLeft = {});
    // Moves the saved project's bundle to path's bundle, replacing whatever is
    // there only once the new bundle is in place: the two are swapped in one
    // step, then the old one is removed. On failure nothing has moved.
    std::optional<Error> moveBundleReplacing(const QString& path);
    // Writes data atomically as projectFolder(path)/fileName.
    bool saveData(const QByteArray& data, const QString& path, const QString& fileName, QString* error = nullptr);
    // Writes the settings envelope. modified is cleared only when the write succeeded.
    std::optional<Error> saveSettings(const std::optional<QVariantMap>& settings,
                                      const std::optional<QVariantList>& globalModules,
                                      const std::optional<QVariantList>& modules);

    // --- Folders. Empty while the project has no save path. Those inside
    // Contents/Resources are made on demand, but only inside the bundle's
    // Resources folder as it lies now: never the bundle's own folders.
    QString bundlePath() const;
    QString projectPath() const;
    QString imagesPath() const;
    QString catalogsImagesPath() const;
    QString storeImagesPath() const;
    QString screenshotsPath() const;
    QString screenshotsPathForDeviceType(int deviceType) const;
    // templatePath/Albums/Images; never made.
    QString templateImagesPath() const;

    int appIDForAccount(const QString& account) const;
    void setAppID(int appID, const QString& account);

    // Puts a copy of source (a file or a folder with its contents) at destination,
    // replacing what was there only once the copy is complete. Copying a file
    // onto itself leaves it as it is. On failure error says why, for the user.
    bool copyFile(const QString& source, const QString& destination, QString* error = nullptr);

    // --- Images: the application's resources first, then the project's, then the template's.
    void loadImages();
    void loadTemplateImages(const QString& templateFolder);
    void addImage(const QImage& image, const QString& name);
    QImage imageWithName(const QString& name) const;
    QImage imageInTemplateWithName(const QString& name) const;
    static QImage imageInCommonWithName(const QString& name);
    // A saved project's bundle loses the picture at the next save.
    void deleteImage(const QString& name);
    // Copies source into the project's images under name and registers it when
    // it is a picture. A saved project's bundle receives it at the next save.
    // A source that cannot be read is refused; error then says why, for the user.
    bool copyAndAddImageWithSrc(const QString& source, const QString& name, QString* error = nullptr);
    bool copyAndAddImageWithSrc(const QString& source);
    // Writes the pictures taken since the last save into the bundle, joining
    // the batch the save holds open. They stay pending, and the removed ones
    // stay in the bundle, until imagesSaved() says the batch is on disk: a
    // failed save removes nothing. A picture a well took (named by its
    // content) that nothing in settings names any more, replaced or removed,
    // leaves with the save; a picture settings still name never does.
    std::optional<Error> saveImages(PendingImages::Written* written, const QVariantList& settings = {});
    void imagesSaved(const PendingImages::Written& written);
    // Changes with every picture taken or removed.
    quint64 imagesRevision() const { return m_pendingImages.revision(); }
    // The pictures of the catalogs' folders that a catalog took (named by
    // their content) or that came with the template, by file name: such a
    // picture goes once nothing names it. One put there by other hands stays.
    QSet<QString> catalogPicturesByContent() const;
    // Removes the pictures of those names from the catalogs' folders, but for
    // those a text of settings names. Only for names no file on disk names.
    void removeCatalogPictures(QSet<QString> names, const QVariantList& settings);
    // Copies source into folder under name; nothing is registered.
    bool copyImageWithSrc(const QString& source, const QString& folder, const QString& name);

    // --- Screens: every page a module shows is a screen of the project, in
    // creation order. Screens are only appended; loading a template removes them all.
    //
    // Page description (createView): "Identifier" (page identifier, such as
    // "PageNews"), "Type" (screen type), "UUID", "Name", "Orientation" (0
    // portrait, 1 landscape), "Device" (not used: the size is the project's).
    // Screen types: "SimpleView", "SplashScreen", "TabBarView", "SideBarView",
    // "SideBarAnimatedView", "MenuFrostedView", "MenuListView",
    // "ButtonsMenuView", "MenuMetroView".
    //
    // Registers a screen of the project's size and type, names it ("Name",
    // else its type), gives it the UUID and identifier; at its first use it
    // is made and the identifier's page template laid on it. An unknown type
    // logs "unknown view type" and makes nothing (nullptr).
    BasicView* createView(const QVariantMap& pageDescription);
    // Registers the screen at the end of the list.
    BasicView* addView(std::unique_ptr<BasicView> view);
    // A blank registered screen "New Screen" of type "SimpleView".
    BasicView* createSimpleView();
    // A blank registered screen with the page template fileName laid on it.
    BasicView* createScreenWithName(const QString& fileName);

    QList<BasicView*> basicViews() const;
    // Nothing when the index is outside the list.
    BasicView* viewAtIndex(qint32 index) const;
    // The first screen with this page identifier.
    BasicView* viewForIdentifier(const QString& identifier) const;
    // The first screen with this UUID.
    BasicView* basicViewForUUID(const QString& uuid) const;
    // The root control of the first screen with this UUID.
    iOSView* viewWithUUID(const QString& uuid) const;
    // The first root control, in screen order, with this identifier.
    iOSView* viewWithIdentifier(const QString& identifier) const;
    // Every screen whose root control has this identifier, in screen order.
    QList<BasicView*> viewsWithIdentifier(const QString& identifier) const;

    // The page template laid on a new screen of a page identifier; empty when it has none.
    static QString pageTemplateForIdentifier(const QString& identifier);

    // The template name opened for a template identifier: its own template when
    // the application has it, otherwise "DuDoreriZaz".
    static QString templateNameForIdentifier(const QString& identifier);

private:
    // Makes a registered screen at its first use (createView).
    void makeScreen(BasicView& view, QVariantMap& screen, bool root, qint32 orientation);
    // Sets the dictionary's frame size to the project's screen size.
    void putScreenSize(QVariantMap& dictionary) const;
    std::optional<Error> makeBundle(const QString& path);
    void copyFolderEntries(const QString& fromFolder, const QString& toFolder);
    // The file names of the pictures the template's catalogs came with.
    QSet<QString> templateCatalogPictures() const;

    bool m_modified = false;
    QString m_savePath;
    AtomicFile::Confinement m_bundleConfinement;
    AtomicFile::Recovery m_interruptedSaves;
    QString m_templatePath;
    QString m_tmpPath;
    bool m_tmpProject = false;
    int m_type = 0;
    QList<ImageEntry> m_images;
    PendingImages m_pendingImages;
    // The template's pictures by name: read from their file when first asked
    // for, since a project draws only a few of them.
    QHash<QString, QString> m_templateImagePaths;
    mutable QHash<QString, QImage> m_templateImageCache;
    QString m_identifier;
    QString m_appName;
    bool m_appNameNotSet = false;
    int m_serverAppID = 0;
    QVariantMap m_serverAppIDs;
    QVariantMap m_appInfos;
    bool m_parseInitialized = false;
    bool m_parseConnected = false;
    std::unique_ptr<QTemporaryDir> m_tmpFolder;
    std::unique_ptr<UnsavedFiles> m_unsavedFiles;
    std::vector<std::unique_ptr<BasicView>> m_basicViews;
};
