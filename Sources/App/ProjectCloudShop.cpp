#include "App/ProjectCloudShop.h"

#include "App/MainWindowController.h"
#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "BackOffice/PushStoreController.h"
#include "BackOffice/StoreEditorController.h"
#include "Design/AppDesignController.h"
#include "Design/CustomTabIconView.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/ProgressOverlay.h"
#include "Platform/ProjectGeneration.h"
#include "Platform/WindowSheet.h"
#include "Store/CloudShopSetup.h"
#include "Store/GlobalCatalogManager.h"
#include "Store/ParseSDKManager.h"
#include "Store/ParseStore.h"
#include "WebServices/OrvalisWebAPI.h"
#include "WebServices/ServiceEndpoints.h"

#include <QDialog>
#include <utility>

namespace {
namespace cloudshop {

// The design workspace's tab of the shop's back office.
constexpr qint32 kStoreTab = 3;

// Whether an app record's options name a cloud shop.
bool namesCloudShop(const QVariantMap& options)
{
    return options.contains(QStringLiteral("appId")) && options.contains(QStringLiteral("serverURL"));
}

// Whether the project's app record, as last read, names one.
bool namesCloudShop(const OneProject& project)
{
    return namesCloudShop(project.appInfos().value(QStringLiteral("options")).toMap());
}

}
}

// Hands the web API's answers about one project's record to the main window.
// A new one is made for every ask; dropping it drops the late answers of an
// earlier project, which the client would otherwise still deliver. It also
// keeps the project it asked for: an answer that comes once another project
// has taken the shared models (while its files are read, before its own
// start replaces this delegate) is dropped too.
class ProjectCloudShop::AppInfoDelegate : public OrvalisWebAPIDelegate {
public:
    using Received = void (ProjectCloudShop::*)(const QVariantMap&);
    using Failed = void (ProjectCloudShop::*)(const QString&);
    // Owned by shop, so never outlives it.
    AppInfoDelegate(ProjectCloudShop& shop, Received received, Failed failed)
        : m_shop(shop)
        , m_generation(ProjectGeneration::current())
        , m_received(received)
        , m_failed(failed)
    {
    }
    void appInfoReceived(const QVariantMap& record) override
    {
        if (ProjectGeneration::isCurrent(m_generation))
            (m_shop.*m_received)(record);
    }
    void appInfoDidFail(const QString& reason) override
    {
        if (ProjectGeneration::isCurrent(m_generation))
            (m_shop.*m_failed)(reason);
    }

private:
    ProjectCloudShop& m_shop;
    const quint64 m_generation;
    const Received m_received;
    const Failed m_failed;
};

ProjectCloudShop::ProjectCloudShop(MainWindowController& owner)
    : m_owner(owner)
{
}

ProjectCloudShop::~ProjectCloudShop() = default;

void ProjectCloudShop::initApp()
{
    ++m_startGeneration;
    m_recordUnread = false;
    m_webAPI = std::make_unique<OrvalisWebAPI>();
    m_webAPIDelegate = std::make_unique<AppInfoDelegate>(*this, &ProjectCloudShop::appInfoReceived,
                                                         &ProjectCloudShop::appInfoDidFail);
    m_webAPI->setDelegate(m_webAPIDelegate.get());
    dismissOverlay();
    m_overlay = ProgressOverlay::showOverlay(m_owner.contentView(), Localized(QStringLiteral("Updating")));
    const OneProject* project = m_owner.oneProject();
    m_webAPI->appInfo(project ? project->serverAppID() : 0);
}

void ProjectCloudShop::forgetStart()
{
    ProjectGeneration::advance();
    ++m_startGeneration;
    m_webAPIDelegate.reset();
    m_recordAgainDelegate.reset();
    m_recordUnread = false;
    dismissOverlay();
}

bool ProjectCloudShop::stillStarting(quint64 generation) const
{
    return generation == m_startGeneration && m_owner.oneProject();
}

ProgressOverlay* ProjectCloudShop::progressOverlay() const
{
    return m_overlay && !m_overlay->dismissed() ? m_overlay.data() : nullptr;
}

void ProjectCloudShop::appInfoReceived(const QVariantMap& record)
{
    OneProject* project = m_owner.oneProject();
    if (!project)
        return;
    project->setAppInfos(record);
    const QVariantMap options = record.value(QStringLiteral("options")).toMap();
    const bool namesCloud = cloudshop::namesCloudShop(options);
    // Configures the cloud clients only for an https server; otherwise it
    // forgets an earlier project's cloud shop.
    const bool cloud = CloudShopSetup::configureWithAppOptions(namesCloud ? options : QVariantMap());
    if (cloud) {
        project->setParseInitialized(true);
        m_owner.loadParse();
        return;
    }
    project->setParseConnected(false);
    if (namesCloud) {
        startOffline(Localized(QStringLiteral("PROJECT_STARTED_OFFLINE")),
                     Localized(QStringLiteral("CLOUD_SERVER_NOT_SECURE")));
        return;
    }
    dismissOverlay();
    m_owner.startProject();
}

void ProjectCloudShop::appInfoDidFail(const QString& reason)
{
    const OneProject* project = m_owner.oneProject();
    if (!project)
        return;
    CloudShopSetup::configureWithAppOptions({});
    // An app that was never published has no record: nothing to tell.
    if (project->serverAppID() <= 0) {
        dismissOverlay();
        m_owner.startProject();
        return;
    }
    // Its cloud shop may well exist: the Store tab asks for the record again.
    m_recordUnread = true;
    startOffline(Localized(QStringLiteral("PROJECT_STARTED_OFFLINE")), reason);
}

void ProjectCloudShop::startOffline(const QString& message, const QString& informativeText)
{
    dismissOverlay();
    const quint64 generation = m_startGeneration;
    QPointer<MainWindowController> self(&m_owner);
    m_owner.showAlert(message, informativeText, [self, generation] {
        if (self && self->m_cloudShop->stillStarting(generation))
            self->startProject();
    });
}

void ProjectCloudShop::loadParse()
{
    const quint64 generation = m_startGeneration;
    QPointer<MainWindowController> self(&m_owner);
    GlobalCatalogManager::sharedManager().loadEverything([self, generation](const std::optional<Error>& error) {
        // The completion may come from any thread; the main window hears of it
        // on the main thread, and only for the project it was started for.
        MainThread::post([self, generation, error] {
            if (!self || !self->m_cloudShop->stillStarting(generation))
                return;
            if (error)
                self->updateCatalogDidFail(*error);
            else
                self->updateCatalogDidFinish();
        });
    });
}

namespace {
namespace cloudshop {

// The catalog just loaded into the cloud cache, or why it could not be.
std::optional<Error> takeCatalog()
{
    ParseStore& cache = ParseStore::sharedManager();
    std::optional<Error> failure;
    cache.sortCatalog([&failure](const std::optional<Error>& error) { failure = error; });
    if (!failure)
        failure = cache.loadStoreImages();
    return failure;
}

}
}

void ProjectCloudShop::updateCatalogDidFinish()
{
    const std::optional<Error> failure = cloudshop::takeCatalog();
    if (failure) {
        logLine(QStringLiteral("Cloud catalog not ready: %1").arg(failure->description));
        startWithoutCloud(Localized(QStringLiteral("CLOUD_SHOP_NOT_READY")), failure->description);
        return;
    }
    m_owner.oneProject()->setParseConnected(true);
    dismissOverlay();
    m_owner.startProject();
}

void ProjectCloudShop::updateCatalogDidFail(const Error& error)
{
    logLine(QStringLiteral("Cloud catalog not loaded: %1").arg(error.description));
    startWithoutCloud(Localized(QStringLiteral("Parse_Server_Not_Responding_Title")),
                      Localized(QStringLiteral("Parse_Server_Not_Responding_Infos")));
}

void ProjectCloudShop::startWithoutCloud(const QString& message, const QString& informativeText)
{
    dismissOverlay();
    const quint64 generation = m_startGeneration;
    QPointer<MainWindowController> self(&m_owner);
    m_owner.showAlert(message, informativeText, [self, generation] {
        if (!self || !self->m_cloudShop->stillStarting(generation))
            return;
        self->oneProject()->setParseConnected(false);
        self->startProject();
    });
}

void ProjectCloudShop::dismissOverlay()
{
    if (m_overlay)
        m_overlay->dismiss();
    m_overlay = nullptr;
}

bool ProjectCloudShop::reachCloudShopAgain()
{
    const OneProject* project = m_owner.oneProject();
    if (!project || project->parseConnected() || (!project->parseInitialized() && !m_recordUnread))
        return false;
    if (m_reachingIn == m_startGeneration)
        return true;
    if (m_recordUnread)
        readRecordAgain(&ProjectCloudShop::recordReachedAgain, &ProjectCloudShop::recordNotReachedAgain);
    else {
        m_reachingIn = m_startGeneration;
        readCatalogAgain();
    }
    return true;
}

void ProjectCloudShop::readRecordAgain(void (ProjectCloudShop::*received)(const QVariantMap&),
                                       void (ProjectCloudShop::*failed)(const QString&))
{
    m_reachingIn = m_startGeneration;
    // A read already asked is dropped: this one does what it would.
    m_recordAgainAPI = std::make_unique<OrvalisWebAPI>();
    m_recordAgainDelegate = std::make_unique<AppInfoDelegate>(*this, received, failed);
    m_recordAgainAPI->setDelegate(m_recordAgainDelegate.get());
    m_recordAgainAPI->appInfo(m_owner.oneProject()->serverAppID());
}

void ProjectCloudShop::recordReachedAgain(const QVariantMap& record)
{
    takeRecordAgain(record, {});
}

void ProjectCloudShop::takeRecordAgain(const QVariantMap& record, const std::function<void()>& then)
{
    OneProject* project = m_owner.oneProject();
    if (m_reachingIn != m_startGeneration || !project)
        return;
    m_reachingIn = 0;
    m_recordUnread = false;
    project->setAppInfos(record);
    const QVariantMap options = record.value(QStringLiteral("options")).toMap();
    const bool namesCloud = cloudshop::namesCloudShop(options);
    if (!CloudShopSetup::configureWithAppOptions(namesCloud ? options : QVariantMap())) {
        // The record names no cloud shop (or one that is not https): the tab says there is none.
        if (namesCloud)
            logLine(QStringLiteral("Cloud shop not used: %1").arg(Localized(QStringLiteral("CLOUD_SERVER_NOT_SECURE"))));
        showStoreTabAgain();
        if (then)
            then();
        return;
    }
    project->setParseInitialized(true);
    m_reachingIn = m_startGeneration;
    readCatalogAgain(then);
}

void ProjectCloudShop::recordNotReachedAgain(const QString& reason)
{
    if (m_reachingIn != m_startGeneration)
        return;
    m_reachingIn = 0;
    logLine(QStringLiteral("App record not read again: %1").arg(reason));
}

AppDesignController* ProjectCloudShop::storeTabShown() const
{
    AppDesignController* design = m_owner.appDesignController();
    const CustomTabIconView* tabs = design ? design->customTabView() : nullptr;
    return tabs && tabs->selectedTabItem() == cloudshop::kStoreTab ? design : nullptr;
}

void ProjectCloudShop::showStoreTabAgain()
{
    if (AppDesignController* design = storeTabShown())
        design->switchToStoreEditor();
}

void ProjectCloudShop::readCatalogAgain(const std::function<void()>& then)
{
    const quint64 generation = m_startGeneration;
    QPointer<MainWindowController> self(&m_owner);
    GlobalCatalogManager::sharedManager().loadEverything([self, generation, then](const std::optional<Error>& error) {
        MainThread::post([self, generation, error, then] {
            if (!self)
                return;
            self->m_cloudShop->cloudShopReachedAgain(generation, error);
            if (then && self->m_cloudShop->stillStarting(generation))
                then();
        });
    });
}

void ProjectCloudShop::cloudShopReachedAgain(quint64 generation, const std::optional<Error>& error)
{
    if (m_reachingIn != generation || !stillStarting(generation))
        return;
    m_reachingIn = 0;
    // Still not read: the tab's page says so, and choosing the tab asks again.
    const std::optional<Error> failure = error ? error : cloudshop::takeCatalog();
    if (failure) {
        logLine(QStringLiteral("Cloud catalog not loaded again: %1").arg(failure->description));
        return;
    }
    m_owner.oneProject()->setParseConnected(true);
    if (AppDesignController* design = storeTabShown()) {
        design->showStoreEditor();
        StoreEditorController::sharedController()->openStore();
    }
}

// Store > Create Cloud Store: the push sheet tells why it cannot run, or
// reads the cloud shop and offers to fill it with the project's shop.
void ProjectCloudShop::createCloudStore(bool orWebSite)
{
    const OneProject* project = m_owner.oneProject();
    // An app made since the project was opened (Preview makes one) may have
    // its cloud shop by now: its record is read again, as the start reads it,
    // before the sheet says there is none.
    if (project && project->serverAppID() > 0
        && !cloudshop::namesCloudShop(*project)) {
        m_awaitedSheet = orWebSite ? AwaitedSheet::SheetOrWebSite : AwaitedSheet::Sheet;
        readRecordAgain(&ProjectCloudShop::recordReadForPush, &ProjectCloudShop::recordNotReadForPush);
        return;
    }
    openCreateSheet();
}

void ProjectCloudShop::openAwaitedSheet()
{
    const AwaitedSheet awaited = std::exchange(m_awaitedSheet, AwaitedSheet::None);
    const OneProject* project = m_owner.oneProject();
    if (awaited == AwaitedSheet::None || !project)
        return;
    if (awaited == AwaitedSheet::SheetOrWebSite
        && !cloudshop::namesCloudShop(*project))
        ExternalBrowser::open(ServiceEndpoints::baseUrl(ServiceEndpoints::Server::WebSite));
    else
        openCreateSheet();
}

void ProjectCloudShop::openCreateSheet()
{
    openPushSheet("PUSH_STORE_TITLE", [](PushStoreController* push) { push->setWarningPush(); });
}

void ProjectCloudShop::recordReadForPush(const QVariantMap& record)
{
    const quint64 generation = m_startGeneration;
    takeRecordAgain(record, [this, generation] {
        if (stillStarting(generation))
            openAwaitedSheet();
    });
}

void ProjectCloudShop::recordNotReadForPush(const QString& reason)
{
    recordNotReachedAgain(reason);
    openAwaitedSheet();
}

// Store > Send the Rest of the Shop: what a push of this project left unsent,
// in this session or an earlier one, goes to its cloud shop.
void ProjectCloudShop::sendRestOfShop()
{
    openPushSheet("PUSH_STORE_REST_TITLE", [](PushStoreController* push) {
        if (ParseSDKManager::hasRest())
            push->sendRest();
        else
            push->setAlertView(Localized(QStringLiteral("PUSH_STORE_NOTHING_LEFT")));
    });
}

// The push sheet over the window, titled by what the menu asked for, saying
// why it cannot run or doing what start does.
void ProjectCloudShop::openPushSheet(const char* titleKey, const std::function<void(PushStoreController*)>& start)
{
    const TemplateManager* manager = m_owner.templateManager();
    const OneProject* project = m_owner.oneProject();
    if (!project || !manager)
        return;
    MainWindowController::waitForCatalogSaves();
    // A sheet opened takes the place of one a read of the app's record waits to open.
    m_awaitedSheet = AwaitedSheet::None;
    PushStoreController* push = PushStoreController::sharedController();
    if (manager->modulesWithIdentifier(QStringLiteral("ModuleStore")).isEmpty()) {
        push->setAlertView(Localized(QStringLiteral("You don't have any store module in your app.")));
    } else {
        if (!cloudshop::namesCloudShop(*project))
            push->setAlertView(Localized(QStringLiteral("PUSH_STORE_MESSAGE_NO_SETTINGS")));
        else
            start(push);
    }
    push->setDelegate(&m_owner);
    QDialog* sheet = push->window();
    sheet->setWindowTitle(Localized(QLatin1String(titleKey)));
    WindowSheet::attach(sheet, m_owner.window());
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
}

// The cloud shop now holds the pushed shop: the Store tab shows it.
void ProjectCloudShop::pushStoreDidFinish()
{
    if (storeTabShown())
        StoreEditorController::sharedController()->openStore();
}

// The Store tab shows the chosen shop in place of whatever placeholder it
// showed: a project without a cloud shop edits its own shop this way.
void ProjectCloudShop::switchToLocalStore(bool local)
{
    AppDesignController* design = m_owner.appDesignController();
    if (!design)
        return;
    CustomTabIconView* tabs = design->customTabView();
    if (tabs && tabs->selectedTabItem() != cloudshop::kStoreTab)
        tabs->setSelectedTab(cloudshop::kStoreTab);
    StoreEditorController::sharedController()->switchToLocalStore(local);
    if (local)
        design->showStoreEditor();
}
