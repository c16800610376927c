#include "Modules/MyGenericView.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "App/TemplateManager.h"
#include "Design/WorkspaceLink.h"
#include "Modules/ModuleMenu.h"
#include "Canvas/iOSSimpleView.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Feeds/ServiceRequest.h"
#include "Feeds/WeatherClient.h"
#include "Lists/CellPictureDownloads.h"
#include "Platform/NotificationCenter.h"
#include "Platform/OutsideServices.h"
#include "Platform/URLError.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace {
namespace genericview {

bool repicturePending = false;

void repictureMenusLater();

// A row's picture that arrives later changes its page as well. Observed from
// the first screen's refresh on, before a picture its rows asked for can
// arrive; the observation ends with the application object.
void observeRowPictures()
{
    static QPointer<QObject> observer;
    if (observer || !QCoreApplication::instance())
        return;
    observer = new QObject(QCoreApplication::instance());
    NotificationCenter::defaultCenter().addObserver(observer, CellPictureShownNotification,
                                                    [](QObject*, const QVariantMap&) { repictureMenusLater(); });
}

// The menu pages show a picture of a module's first page, taken when the menu
// is drawn: a page's rows, their pictures or its note that change later (a
// fetch's answer, on the first drawing too) are pictured again once the
// change is complete, at the next turn of the loop, once for a run of changes.
void repictureMenusLater()
{
    observeRowPictures();
    if (std::exchange(repicturePending, true))
        return;
    MainThread::post([] {
        repicturePending = false;
        const WorkspaceLink* window = WorkspaceLink::shared();
        const TemplateManager* manager = window ? window->templateManager() : nullptr;
        const OneModulePtr menu = manager ? manager->moduleWithUUID(QStringLiteral("UUID-Menu")) : nullptr;
        if (auto* pictures = dynamic_cast<ModuleMenu*>(menu.get()))
            pictures->updatePagePictures();
    });
}

} // namespace genericview
} // namespace

MyGenericView::~MyGenericView() = default;

QString MyGenericView::createView(const QString& pageIdentifier)
{
    return OneModule::createPage(pageIdentifier, OneModule::FixedPages::Screen);
}

iOSView* MyGenericView::viewForPageUUID(const QString& uuid)
{
    const OneProject* project = OneModule::openProject();
    return project ? project->viewWithUUID(uuid) : nullptr;
}

void MyGenericView::refresh()
{
    refreshWithError(QString());
}

void MyGenericView::refreshWithError(const QString& message)
{
    if (iOSSimpleView* root = pageRoot()) {
        root->setAlertMessage(message);
        genericview::repictureMenusLater();
    }
}

void MyGenericView::showLoading()
{
    refresh();
    refreshWithError(Localized("FeedLoading"));
}

void MyGenericView::refreshWithMissing(const QString& message)
{
    if (iOSSimpleView* root = pageRoot()) {
        root->setAlertMessage(message, OverlayAlertView::Kind::ToSet);
        genericview::repictureMenusLater();
    }
}

void MyGenericView::refreshWithMissingLater(OneModule* module, std::function<QString()> missing)
{
    QPointer<OneModule> guard(module);
    const QString page = m_pageMain;
    MainThread::post([guard, page, missing = std::move(missing)] {
        if (!guard || guard->isDeleted())
            return;
        const QString text = missing();
        auto* root = dynamic_cast<iOSSimpleView*>(viewForPageUUID(page));
        if (!text.isEmpty() && root) {
            root->setAlertMessage(text, OverlayAlertView::Kind::ToSet);
            genericview::repictureMenusLater();
        }
    });
}

void MyGenericView::showHeaderTitle(const QString& title)
{
    if (iOSSimpleView* root = pageRoot())
        root->setHeaderTitle(title);
}

void MyGenericView::applyTheme(const QVariantMap& theme)
{
    if (iOSSimpleView* root = pageRoot())
        root->setTheme(theme);
}

iOSSimpleView* MyGenericView::pageRoot() const
{
    return dynamic_cast<iOSSimpleView*>(viewForPageUUID(m_pageMain));
}

iOSView* MyGenericView::childOfPage(const QString& identifier) const
{
    const iOSView* root = viewForPageUUID(m_pageMain);
    return root ? root->viewWithIdentifier(identifier) : nullptr;
}

QVariantMap MyGenericView::pageSettings() const
{
    const iOSSimpleView* root = pageRoot();
    return root ? root->settings() : QVariantMap();
}

void MyGenericView::setPageSettings(const QVariantMap& settings)
{
    if (iOSSimpleView* root = pageRoot())
        root->setSettings(settings);
}

QVariantMap MyGenericView::pageSettings(const NestedControls& nested) const
{
    const iOSSimpleView* root = pageRoot();
    if (!root)
        return {};
    QVariantMap settings = root->settings();
    for (const NestedControl& entry : nested) {
        if (const iOSView* child = childOfPage(entry.identifier))
            putWhenAny(settings, entry.key, child->settings());
    }
    return settings;
}

void MyGenericView::setPageSettings(const QVariantMap& settings, const NestedControls& nested)
{
    setPageSettings(settings);
    for (const NestedControl& entry : nested) {
        const QVariant value = settings.value(entry.key);
        iOSView* child = childOfPage(entry.identifier);
        if (child && value.typeId() == QMetaType::QVariantMap)
            child->setSettings(value.toMap());
    }
}

void MyGenericView::putWhenAny(QVariantMap& settings, const QString& key, const QVariantMap& controlSettings)
{
    if (!controlSettings.isEmpty())
        settings.insert(key, controlSettings);
}

QString MyGenericView::messageForError(const Error& error, ErrorMessages messages)
{
    // The page is for the person; the domain and code are for whoever reads the log.
    logLine(QStringLiteral("Failed load drawn over a page: ") + URLError::fullDescription(error));
    const qint32 code = URLError::code(error);
    for (const auto& [known, text] : messages) {
        if (known != code)
            continue;
        const QString message = Localized(QString::fromUtf8(text));
        // A row may name the answer's HTTP status, or add to the error's sentence.
        if (!message.contains(QLatin1String("%1")))
            return message;
        if (error.domain == QLatin1String("HTTP"))
            return message.arg(error.code);
        return message.arg(URLError::sentence(error));
    }
    return URLError::sentence(error);
}

void MyGenericView::refreshWithFailure(const Error& error, ErrorMessages messages)
{
    const QString message = messageForError(error, messages);
    if (isMissingSetting(error))
        refreshWithMissing(message);
    else
        refreshWithError(message);
}

void MyGenericView::refreshWithFeedFailure(const Error& error, ErrorMessages own)
{
    // A feed is named by its address alone: that, or the server, is what to look at.
    own += ErrorMessages{{URLError::BadServerResponse, "FeedAnswersStatus"},
                         {URLError::CannotConnectToHost, "FeedRefused"},
                         {URLError::NotConnectedToInternet, "Your Internet connection appears to be offline."}};
    refreshWithFailure(error, own);
}

bool MyGenericView::isMissingSetting(const Error& error)
{
    if (error.domain == OutsideServices::ErrorDomain)
        return error.code == OutsideServices::MissingSettingCode;
    if (error.domain == WeatherClient::ErrorDomain)
        return error.code == WeatherClient::NoCityCode;
    if (error.domain != ServiceRequest::ErrorDomain)
        return false;
    switch (error.code) {
    case ServiceRequest::NoAccountCode:
    case ServiceRequest::NotSignedInCode:
    case ServiceRequest::NoArtistCode:
    case ServiceRequest::NoAddressCode:
        return true;
    default:
        return false;
    }
}
