#pragma once

#include "Platform/Error.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

class AppDesignController;
class MainWindowController;
class OrvalisWebAPI;
class ProgressOverlay;
class PushStoreController;

// The main window's project and the maker's service: an opened project starts
// once the service has said what the app's record holds, in the cloud (its
// Parse server and catalog loaded) when the record names an https cloud shop,
// offline otherwise, with an alert that says why. Also the sheet that pushes
// the project's shop to its cloud shop, and the Store tab's choice between
// the two.
//
// Main thread only; owned by its MainWindowController and gone with it.
class ProjectCloudShop {
public:
    explicit ProjectCloudShop(MainWindowController& owner);
    ~ProjectCloudShop();

    void initApp();
    void appInfoReceived(const QVariantMap& record);
    void appInfoDidFail(const QString& reason);
    void loadParse();
    void updateCatalogDidFinish();
    void updateCatalogDidFail(const Error& error);
    void startWithoutCloud(const QString& message, const QString& informativeText);
    // The window's project leaves the shared models (another one is read, or
    // none stays): its start has nothing more to say, and every answer it
    // still waits for, here or in the shop's lists, is dropped.
    void forgetStart();
    ProgressOverlay* progressOverlay() const;

    // orWebSite: the maker's web site in place of the sheet's refusal where
    // the app's record, read again, still names no cloud shop.
    void createCloudStore(bool orWebSite = false);
    void sendRestOfShop();
    void pushStoreDidFinish();
    void switchToLocalStore(bool local);
    // The app's record or its cloud shop's catalog could not be read at the
    // start: it is read again (once at a time; the record first), and the
    // Store tab shows the cloud shop once it is. Whether the cloud shop is
    // still unknown (false once it is read, or known to be none).
    bool reachCloudShopAgain();

private:
    class AppInfoDelegate;

    void openPushSheet(const char* titleKey, const std::function<void(PushStoreController*)>& start);
    void startOffline(const QString& message, const QString& informativeText);
    void dismissOverlay();
    void cloudShopReachedAgain(quint64 generation, const std::optional<Error>& error);
    // Asks the maker's service for the app's record again, in place of a read
    // still asked; its answer goes to received or failed.
    void readRecordAgain(void (ProjectCloudShop::*received)(const QVariantMap&),
                         void (ProjectCloudShop::*failed)(const QString&));
    void recordReachedAgain(const QVariantMap& record);
    void recordNotReachedAgain(const QString& reason);
    // The record read again configures the cloud shop it names and reads its
    // catalog, as the start does; then runs once that is done (or known to be none).
    void takeRecordAgain(const QVariantMap& record, const std::function<void()>& then);
    // Create Cloud Store's own reads of the record: the sheet opens on their answer.
    void recordReadForPush(const QVariantMap& record);
    void recordNotReadForPush(const QString& reason);
    void openCreateSheet();
    // The sheet (or web site) Create Cloud Store waits for, unless one was opened since.
    void openAwaitedSheet();
    void readCatalogAgain(const std::function<void()>& then = {});
    // The design workspace while its Store tab is the one chosen, else null.
    AppDesignController* storeTabShown() const;
    // The Store tab, when it is the one chosen, shows what it now knows.
    void showStoreTabAgain();
    // Whether a completion of the start numbered generation still concerns the window's project.
    bool stillStarting(quint64 generation) const;

    MainWindowController& m_owner;
    std::unique_ptr<OrvalisWebAPI> m_webAPI;
    std::unique_ptr<AppInfoDelegate> m_webAPIDelegate;
    quint64 m_startGeneration = 0;
    std::unique_ptr<OrvalisWebAPI> m_recordAgainAPI;
    std::unique_ptr<AppInfoDelegate> m_recordAgainDelegate;
    QPointer<ProgressOverlay> m_overlay;
    // The app's record could not be read at this start.
    bool m_recordUnread = false;
    // The start whose cloud shop is being read again; 0 while none is.
    quint64 m_reachingIn = 0;
    // Create Cloud Store waits for the app's record read again; any push
    // sheet opened meanwhile (Create Cloud Store, Send the Rest) takes its place.
    enum class AwaitedSheet { None, Sheet, SheetOrWebSite };
    AwaitedSheet m_awaitedSheet = AwaitedSheet::None;
};
