#include "App/LocalDataFile.h"

#include "App/LocalDatabaseDataFile.h"
#include "App/LocalStoreDataFile.h"
#include "App/OneProject.h"
#include "App/UnsavedFiles.h"
#include "Design/WorkspaceLink.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"

#include <QDir>

LocalDataFile& LocalDataFile::localStore()
{
    static LocalStoreDataFile store;
    return store;
}

LocalDataFile& LocalDataFile::localDatabase()
{
    static LocalDatabaseDataFile database;
    return database;
}

std::optional<Error> LocalDataFile::readAgain()
{
    const QString file = QDir(path()).filePath(fileName());
    const quint64 edit = UnsavedFiles::lastEditOf(file);
    std::optional<Error> error = readFileAgain();
    if (error)
        return error;
    // What memory held gave way to the file: the edits before are the file's
    // now, and no screen goes on editing an object the file no longer holds.
    UnsavedFiles::noteLanded(file, edit);
    showRead();
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), nullptr);
    return std::nullopt;
}

bool LocalDataFile::anyNotRead()
{
    return localDatabase().notRead() || localStore().notRead();
}

void LocalDataFile::readAgainFor(const QPointer<OneProject>& asked,
                                 std::function<void(bool read, const std::optional<Error>& error)> done)
{
    WorkspaceLink* window = WorkspaceLink::shared();
    const auto stillAsked = [asked] {
        WorkspaceLink* window = WorkspaceLink::shared();
        return asked && window && window->oneProject() == asked;
    };
    if (!stillAsked() || !notRead()) {
        done(false, std::nullopt);
        return;
    }
    const auto read = [this, done] {
        const std::optional<Error> error = readAgain();
        if (WorkspaceLink* window = WorkspaceLink::shared(); error && window)
            window->showAlert(unreadableMessage(), error->description, {});
        done(!error, error);
    };
    if (!asked->unsavedFiles().unsaved(fileName())) {
        read();
        return;
    }
    const bool catalogs = this == &localDatabase();
    window->askQuestion(Localized(catalogs ? QStringLiteral("DATABASE_READ_AGAIN_REPLACES") : QStringLiteral("STORE_READ_AGAIN_REPLACES")),
                        Localized(catalogs ? QStringLiteral("DATABASE_READ_AGAIN_REPLACES_INFO")
                                           : QStringLiteral("STORE_READ_AGAIN_REPLACES_INFO")),
                        readAgainButton(), Localized(QStringLiteral("SAVE_CHANGES_CANCEL")), 1,
                        [this, stillAsked, read, done](int button) {
                            if (button == 0 && stillAsked() && notRead())
                                read();
                            else
                                done(false, std::nullopt);
                        });
}

void LocalDataFile::offerReadAgain(const QString& message, const QString& why)
{
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window)
        return;
    QPointer<OneProject> asked(window->oneProject());
    window->askQuestion(message, why, readAgainButton(), Localized(QStringLiteral("OK")), 1, [this, asked](int button) {
        if (button == 0)
            readAgainFor(asked, [](bool, const std::optional<Error>&) {});
    });
}
