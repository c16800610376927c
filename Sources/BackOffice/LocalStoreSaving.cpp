#include "BackOffice/LocalStoreSaving.h"

#include "App/LocalDataFile.h"
#include "App/OneProject.h"
#include "App/UnsavedFiles.h"
#include "BackOffice/BackOfficePages.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/WorkspaceLink.h"
#include "Platform/AtomicFile.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Store/LocalStore.h"

#include <QDir>
#include <QPointer>

namespace LocalStoreSaving {

namespace {

// A shop refused until its file is read: reading it is the way on. Once
// read, the file's own content is the shop, and the pages show it.
void askToReadAgain(WorkspaceLink& window, const QString& message, const QString& why)
{
    LocalDataFile& file = LocalDataFile::localStore();
    QPointer<OneProject> asked(window.oneProject());
    window.askQuestion(message, why, file.readAgainButton(), Localized(QStringLiteral("OK")), 1, [asked](int button) {
        if (button != 0)
            return;
        LocalDataFile::localStore().readAgainFor(asked, [](bool read, const std::optional<Error>& error) {
            WorkspaceLink* window = WorkspaceLink::shared();
            if (error && window)
                window->showAlert(Localized(QStringLiteral("PROJECT_SHOP_UNREADABLE")), error->description, {});
            if (!read)
                return;
            BackOfficePages::refreshShop();
            NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), nullptr);
        });
    });
}

}

bool quickSave()
{
    LocalStore& shop = LocalStore::sharedManager();
    const QString file = QDir(shop.path()).filePath(QStringLiteral("Store.xml"));
    // Each call follows an edit of the shop; it counts as saved once its file is in place.
    const quint64 edit = shop.path().isEmpty() ? 0 : UnsavedFiles::noteEdit(file);
    const std::optional<Error> error = shop.quickSave();
    BackOfficePages::refreshShop();
    if (!error) {
        if (!AtomicFile::Batch::isOpen())
            UnsavedFiles::noteLanded(file, edit);
        return true;
    }
    // A run of failed saves is said once; the reason said is the latest.
    const QString message = Localized(QStringLiteral("STORE_LOCAL_NOT_SAVED"));
    WorkspaceLink* window = WorkspaceLink::shared();
    if (UnsavedFiles::noteFailed(file, *error)) {
        if (window && shop.notRead())
            askToReadAgain(*window, message, error->description);
        else if (window)
            window->showAlert(message, error->description, {});
    } else if (window) {
        window->replaceAlertText(message, error->description);
    }
    return false;
}

void cloudAnswered(const std::optional<Error>& error, const char* messageKey)
{
    StoreEditorController::sharedController()->cloudCallAnswered(error);
    if (!error)
        return;
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->showAlert(Localized(QLatin1String(messageKey)), error->description, {});
}

}
