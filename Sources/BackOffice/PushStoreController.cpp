#include "BackOffice/PushStoreController.h"

#include "BackOffice/LocalStoreSaving.h"
#include "BackOffice/PushStoreControllerDelegate.h"
#include "BackOffice/StoreEditorController.h"
#include "Extensions/DateOrvalis.h"
#include "Platform/Localized.h"
#include "Platform/MainThread.h"
#include "Platform/ProjectGeneration.h"
#include "Store/CloudShopChanges.h"
#include "Store/CloudShopServices.h"
#include "Store/LocalStore.h"
#include "Store/ParseSDKManager.h"
#include "Store/ParseStore.h"
#include "Store/StoreManager.h"
#include "Store/StoreOpeningHours.h"
#include "Store/StoreStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
namespace pushstore {

// "1 category", "3 categories": the count with its noun in agreement.
QString counted(qsizetype count, const char* one, const char* many)
{
    return count == 1 ? Localized(QLatin1String(one)) : Localized(QLatin1String(many)).arg(count);
}

constexpr int kOpeningHoursRecords = 7;

QString nameOf(const std::optional<QString>& name)
{
    return name.value_or(QString());
}

QLabel* wrappingLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The shop a push creates, with its week open from 00:01 to 23:59.
StoreStorePtr defaultStore()
{
    auto store = std::make_shared<StoreStore>();
    store->setActive(true);
    store->setName(QStringLiteral("The Incredible Store"));
    store->setInfos(QStringLiteral("This is your incredible store. We deliver worldwide, 7/7 & 24/24 for free."));
    store->setAddress(Localized(QStringLiteral("PUSH_STORE_SAMPLE_ADDRESS")));
    store->setAddress_2(Localized(QStringLiteral("PUSH_STORE_SAMPLE_ADDRESS_2")));
    store->setZipCode(Localized(QStringLiteral("PUSH_STORE_SAMPLE_ZIP_CODE")));
    store->setCity(Localized(QStringLiteral("PUSH_STORE_SAMPLE_CITY")));
    store->setMail(Localized(QStringLiteral("PUSH_STORE_SAMPLE_MAIL")));
    store->setPhoneNumber(Localized(QStringLiteral("PUSH_STORE_SAMPLE_PHONE")));
    store->setTakeAwayDelay(20);
    store->setPaymentAt(1);
    store->setDeliveryDelay(2);
    QList<StoreOpeningHoursPtr> week;
    for (int day = 1; day <= kOpeningHoursRecords; ++day) {
        auto hours = std::make_shared<StoreOpeningHours>();
        const QDateTime midnight = DateOrvalis::dateTodayAtMidnight();
        hours->setDayIndex(day);
        hours->setMorningActive(true);
        hours->setAfternoonActive(true);
        hours->setMorningBegin(DateOrvalis::dateByAddingMinutes(midnight, 1));
        hours->setMorningEnd(DateOrvalis::dateByAddingMinutes(midnight, 11 * 60 + 59));
        hours->setAfternoonBegin(DateOrvalis::dateByAddingMinutes(midnight, 12 * 60 + 1));
        hours->setAfternoonEnd(DateOrvalis::dateByAddingMinutes(midnight, 23 * 60 + 59));
        week.append(hours);
    }
    store->setOpeningHours(week);
    return store;
}

} // namespace pushstore
}

// Follows the categories and products sent by the shop push manager; the
// manager holds it weakly.
class PushStoreController::PushFollower : public ParseSDKManagerDelegate {
public:
    explicit PushFollower(PushStoreController* controller)
        : m_controller(controller)
    {
    }
    void startPushing(const std::optional<QString>& name) override { m_controller->recordWillPush(pushstore::nameOf(name)); }
    void pushDidFail(const std::optional<QString>& name, const Error& error) override
    {
        m_controller->recordDidFail(pushstore::nameOf(name), error);
    }
    void pushDidFinish(ParseSDKManager*) override { m_controller->pushDidFinish(); }

private:
    PushStoreController* m_controller;
};

namespace {
namespace pushstore {
PushStoreController* g_controller = nullptr;
} // namespace pushstore
}

PushStoreController* PushStoreController::sharedController()
{
    if (!pushstore::g_controller)
        pushstore::g_controller = new PushStoreController();
    return pushstore::g_controller;
}

PushStoreController* PushStoreController::existingController()
{
    return pushstore::g_controller;
}

PushStoreController::PushStoreController()
    : m_follower(std::make_shared<PushFollower>(this))
{
    loadLayout();
}

// The sheet: a content area showing the alert, the warning or the progress pane.
void PushStoreController::loadLayout()
{
    m_oPushStorePanel = new QDialog();
    m_oPushStorePanel->setObjectName(QStringLiteral("PushStorePanel"));
    m_oPushStorePanel->setWindowTitle(Localized(QStringLiteral("PUSH_STORE_TITLE")));
    m_oPushStorePanel->setWindowModality(Qt::WindowModal);
    m_oPushStorePanel->setFixedWidth(480);
    auto* outer = new QVBoxLayout(m_oPushStorePanel);
    m_oPushStoreContentView = new QWidget(m_oPushStorePanel);
    m_oPushStoreContentView->setMinimumHeight(140);
    outer->addWidget(m_oPushStoreContentView);
    m_panes = new QStackedLayout(m_oPushStoreContentView);

    const auto buttonRow = [](QBoxLayout* pane, std::initializer_list<QPushButton*> buttons) {
        auto* row = new QHBoxLayout();
        row->addStretch(1);
        for (QPushButton* button : buttons)
            row->addWidget(button);
        pane->addStretch(1);
        pane->addLayout(row);
    };

    m_oPushAlertView = new QWidget();
    auto* alert = new QVBoxLayout(m_oPushAlertView);
    m_oPushAlertTextLabel = pushstore::wrappingLabel(m_oPushAlertView);
    alert->addWidget(m_oPushAlertTextLabel);
    auto* close = new QPushButton(Localized(QStringLiteral("Close")), m_oPushAlertView);
    buttonRow(alert, {close});
    connect(close, &QPushButton::clicked, this, &PushStoreController::alertClose);

    m_oPushWarningView = new QWidget();
    auto* warning = new QVBoxLayout(m_oPushWarningView);
    m_oPushWarningTextLabel = pushstore::wrappingLabel(m_oPushWarningView);
    warning->addWidget(m_oPushWarningTextLabel);
    m_oPushWarningActivity = new QProgressBar(m_oPushWarningView);
    m_oPushWarningActivity->setTextVisible(false);
    m_oPushWarningActivity->setMaximumHeight(8);
    warning->addWidget(m_oPushWarningActivity);
    m_oPushWarningCancelButton = new QPushButton(Localized(QStringLiteral("Cancel")), m_oPushWarningView);
    m_oPushWarningContinueButton = new QPushButton(Localized(QStringLiteral("Continue")), m_oPushWarningView);
    m_oPushWarningContinueButton->setDefault(true);
    buttonRow(warning, {m_oPushWarningCancelButton, m_oPushWarningContinueButton});
    connect(m_oPushWarningCancelButton, &QPushButton::clicked, this, &PushStoreController::warningCancel);
    connect(m_oPushWarningContinueButton, &QPushButton::clicked, this, &PushStoreController::warningContinue);

    m_oPushStoreView = new QWidget();
    auto* progress = new QVBoxLayout(m_oPushStoreView);
    m_oStatusLabel = pushstore::wrappingLabel(m_oPushStoreView);
    m_oErrorStatusLabel = pushstore::wrappingLabel(m_oPushStoreView);
    m_oErrorStatusLabel->setStyleSheet(QStringLiteral("color: #C0392B;"));
    progress->addWidget(m_oStatusLabel);
    progress->addWidget(m_oErrorStatusLabel);
    m_tryAgainButton = new QPushButton(Localized(QStringLiteral("PUSH_STORE_TRY_AGAIN")), m_oPushStoreView);
    m_tryAgainButton->setVisible(false);
    m_oAbortButton = new QPushButton(Localized(QStringLiteral("Abort")), m_oPushStoreView);
    buttonRow(progress, {m_tryAgainButton, m_oAbortButton});
    connect(m_tryAgainButton, &QPushButton::clicked, this, &PushStoreController::tryAgain);
    connect(m_oAbortButton, &QPushButton::clicked, this, &PushStoreController::abort);

    for (QWidget* pane : {m_oPushAlertView, m_oPushWarningView, m_oPushStoreView})
        m_panes->addWidget(pane);
    // Escape and the window's close button end the sheet as Abort does.
    connect(m_oPushStorePanel, &QDialog::finished, this, &PushStoreController::sheetEnded);
}

// Ending the sheet stops a running push once its request in flight has been
// answered; nothing is left half-sent by a closed sheet.
void PushStoreController::sheetEnded()
{
    if (!m_pushing || m_cancelled)
        return;
    // Nothing went yet: the push ends with the sheet, and a later one may start.
    if (std::exchange(m_restAwaitsChanges, false)) {
        ++m_push;
        m_pushing = false;
        return;
    }
    m_cancelled = true;
    ParseSDKManager::sharedManager().cancel();
}

void PushStoreController::showPane(QWidget* pane)
{
    m_panes->setCurrentWidget(pane);
    m_currentView = pane;
}

// --- Panes

void PushStoreController::setAlertView(const QString& text)
{
    showPane(m_oPushAlertView);
    m_oPushAlertTextLabel->setText(text);
}

void PushStoreController::setWarningPush()
{
    const quint64 load = ++m_load;
    m_oPushWarningActivity->setRange(0, 0);
    m_oPushWarningActivity->setVisible(true);
    // Nothing may be pushed before the cloud shop is known to be empty.
    m_oPushWarningContinueButton->setVisible(false);
    showPane(m_oPushWarningView);
    ParseStore& cloud = ParseStore::sharedManager();
    cloud.updateProducts([this, load, &cloud](const std::optional<Error>& error) {
        if (load != m_load)
            return;
        if (error) {
            updateStoreDidFail(*error);
            return;
        }
        cloud.updateCategories([this, load](const std::optional<Error>& error) {
            if (load != m_load)
                return;
            if (error)
                updateStoreDidFail(*error);
            else
                lookForShop(load);
        });
    });
}

// The app's shop is its backend's earliest "Store" record (each app has a
// backend of its own), whoever made it: the sheet in this run, or a push
// before the program ended, or a create whose answer was lost. A push goes on
// with it and reads its days before sending any; none there, one is made.
// Unread, nothing is: a second shop would stay.
void PushStoreController::lookForShop(quint64 load)
{
    StoreManager::sharedManager().getFirstStore([this, load](const ParseObjectPtr& shop, const std::optional<Error>& error) {
        if (load != m_load)
            return;
        if (error) {
            updateStoreDidFail(*error);
            return;
        }
        if (!m_pushing)
            takeShop(shop);
        updateStoreDidFinish();
    });
}

// The sheet's own shop keeps what it knows of its days; another's days are
// all read before any is sent.
void PushStoreController::takeShop(const ParseObjectPtr& shop)
{
    const QString storeId = shop ? shop->objectId().value_or(QString()) : QString();
    m_storeAppId = CloudShopServices::shared().currentAppId();
    if (storeId == m_storeId)
        return;
    m_storeId = storeId;
    m_hoursSent.clear();
    m_store.reset();
    if (storeId.isEmpty())
        return;
    m_store = pushstore::defaultStore();
    for (const StoreOpeningHoursPtr& hours : m_store->openingHours().value_or(QList<StoreOpeningHoursPtr>()))
        m_hoursSent.insert(hours->dayIndex(), false);
}

void PushStoreController::updateStoreDidFail(const Error& error)
{
    m_oPushWarningActivity->setRange(0, 1);
    m_oPushWarningActivity->setVisible(false);
    m_oPushWarningTextLabel->setText(error.description);
    m_oPushWarningCancelButton->setVisible(true);
    m_oPushWarningContinueButton->setVisible(false);
}

void PushStoreController::updateStoreDidFinish()
{
    const LocalStore& local = LocalStore::sharedManager();
    const ParseStore& cloud = ParseStore::sharedManager();
    const qsizetype cloudCategories = cloud.orderedCategories().size();
    const qsizetype cloudProducts = cloud.orderedRecords().size();
    m_oPushWarningActivity->setRange(0, 1);
    m_oPushWarningActivity->setVisible(false);
    m_oPushWarningCancelButton->setVisible(true);
    if (cloudCategories > 0 || cloudProducts > 0) {
        m_oPushWarningTextLabel->setText(
            Localized(QStringLiteral("PUSH_STORE_MESSAGE_STORE_LOADED"))
                .arg(LocalStoreSaving::categoryCount(cloudCategories), LocalStoreSaving::productCount(cloudProducts)));
        m_oPushWarningContinueButton->setVisible(false);
        return;
    }
    m_oPushWarningTextLabel->setText(Localized(QStringLiteral("PUSH_STORE_MESSAGE_STORE_EMPTY"))
                                         .arg(LocalStoreSaving::categoryCount(local.arrayCategories().size()),
                                              LocalStoreSaving::productCount(local.arrayRecords().size())));
    m_oPushWarningContinueButton->setVisible(true);
}

// The sheet stays: what was sent, what was not and why, and Try Again.
void PushStoreController::showUnsent()
{
    const ParseSDKManager& manager = ParseSDKManager::sharedManager();
    const int categories = manager.shopCategoryCount();
    const int items = manager.shopItemCount();
    QStringList names;
    for (const StoreCategoryPtr& category : manager.unsentCategories())
        names << category->name().value_or(QString());
    for (const StoreProductPtr& product : manager.unsentItems())
        names << product->name().value_or(QString());
    // "0 of 1 category": the noun agrees with the whole.
    QString status = Localized(QStringLiteral("PUSH_STORE_NOT_ALL_SENT"))
                         .arg(QString::number(categories - manager.unsentCategories().size()), LocalStoreSaving::categoryCount(categories),
                              QString::number(items - manager.unsentItems().size()), LocalStoreSaving::productCount(items));
    const qsizetype hours = m_hoursSent.values().count(false);
    if (hours > 0)
        status += QLatin1Char(' ')
            + pushstore::counted(hours, "PUSH_STORE_HOURS_OF_ONE_DAY_NOT_SENT", "PUSH_STORE_HOURS_NOT_SENT");
    QString error = names.isEmpty() ? QString() : Localized(QStringLiteral("PUSH_STORE_NOT_SENT")).arg(names.join(QStringLiteral(", ")));
    QStringList unfinished;
    for (const StoreProductPtr& product : manager.unfinishedItems())
        unfinished << product->name().value_or(QString());
    if (!unfinished.isEmpty())
        error += (error.isEmpty() ? QString() : QStringLiteral(" "))
            + Localized(QStringLiteral("PUSH_STORE_NOT_COMPLETED")).arg(unfinished.join(QStringLiteral(", ")));
    if (!manager.failures().isEmpty())
        error += (error.isEmpty() ? QString() : QStringLiteral("\n")) + manager.failures().last().error.description;
    m_oAbortButton->setText(Localized(QStringLiteral("Close")));
    m_tryAgainButton->setVisible(true);
    setErrorStatus(error);
    setStatus(status);
}

// --- Ending

void PushStoreController::warningContinue()
{
    startPush();
}

void PushStoreController::warningCancel()
{
    didEndSheet(0);
}

void PushStoreController::alertClose()
{
    didEndSheet(0);
}

void PushStoreController::abort()
{
    didEndSheet(0);
}

void PushStoreController::didEndSheet(int returnCode)
{
    if (m_oPushStorePanel->isVisible())
        m_oPushStorePanel->done(returnCode);
    else
        sheetEnded();
}

// --- The push

void PushStoreController::setStatus(const QString& status)
{
    m_oStatusLabel->setText(status);
    if (m_statusObserver)
        m_statusObserver(status, m_oErrorStatusLabel->text());
}

void PushStoreController::setErrorStatus(const QString& error)
{
    m_oErrorStatusLabel->setText(error);
}

// A push of the whole shop, or of what an earlier one left, starts afresh;
// false while a push already runs.
bool PushStoreController::beginPush(bool restOnly)
{
    // The one push manager also serves the catalog editor's sync.
    if (m_pushing || ParseSDKManager::sharedManager().isPushing())
        return false;
    ++m_push;
    m_pushing = true;
    m_cancelled = false;
    m_retrying = restOnly;
    m_restOnly = restOnly;
    m_store.reset();
    m_storeId.clear();
    m_hoursSent.clear();
    m_openingHoursAnswers = 0;
    m_openingHoursExpected = 0;
    showPane(m_oPushStoreView);
    m_tryAgainButton->setVisible(false);
    m_oAbortButton->setText(Localized(QStringLiteral("Abort")));
    setErrorStatus(QString());
    setStatus(Localized(QStringLiteral("Starting")));
    return true;
}

void PushStoreController::startPush()
{
    // The app's shop found online (see lookForShop) is gone on with whether
    // none of its categories and products reached it or the user deleted them
    // there (a push starts only on an empty catalogue): its days lacking go,
    // as at Try Again, and the whole shop goes to it.
    const ParseSDKManager& manager = ParseSDKManager::sharedManager();
    if (!m_storeId.isEmpty() && m_storeAppId == CloudShopServices::shared().currentAppId()) {
        if (!m_pushing && !manager.isPushing()) {
            m_retrying = false;
            resumePush();
        }
        return;
    }
    if (!beginPush(false))
        return;
    // What would refuse the categories' start is known before the shop is
    // made: refused then, nothing reaches the cloud, and Try Again starts over.
    std::optional<Error> refused = ParseSDKManager::sharedManager().firstPushRefusal();
    if (!refused)
        refused = LocalStore::sharedManager().pushRefusal();
    if (refused)
        stopPush(Localized(QStringLiteral("PUSH_STORE_NOT_STARTED")), *refused);
    else
        createStore();
}

void PushStoreController::sendRest()
{
    if (!beginPush(true))
        return;
    // An online edit still on its way would otherwise be overwritten by the
    // project's older values sent after it: the rest goes once it is answered
    // and taken into the project's shop. Its project may have left meanwhile:
    // then nothing goes, the next project's shop least of all.
    const quint64 push = m_push;
    m_restAwaitsChanges = true;
    CloudShopChanges::afterChanges([this, push, generation = ProjectGeneration::current()] {
        if (push != m_push)
            return;
        m_restAwaitsChanges = false;
        if (ProjectGeneration::isCurrent(generation))
            pushNextCategory();
        else
            m_pushing = false;
    });
}

void PushStoreController::tryAgain()
{
    if (m_pushing || ParseSDKManager::sharedManager().isPushing())
        return;
    if (m_restOnly) {
        sendRest();
        return;
    }
    // Nothing reached the cloud without a shop: everything starts over, on
    // the shop a create not answered as made may have made all the same.
    if (m_storeId.isEmpty()) {
        if (!beginPush(false))
            return;
        const quint64 push = m_push;
        StoreManager::sharedManager().getFirstStore([this, push](const ParseObjectPtr& shop, const std::optional<Error>& error) {
            if (push != m_push)
                return;
            m_pushing = false;
            if (m_cancelled)
                return;
            if (error) {
                stopPush(Localized(QStringLiteral("PUSH_STORE_SHOP_NOT_CREATED")), *error);
                return;
            }
            takeShop(shop);
            startPush();
        });
        return;
    }
    resumePush();
}

// The shop made by the last push stays: its unsent days go, then what the
// push left.
void PushStoreController::resumePush()
{
    m_pushing = true;
    m_cancelled = false;
    showPane(m_oPushStoreView);
    m_tryAgainButton->setVisible(false);
    m_oAbortButton->setText(Localized(QStringLiteral("Abort")));
    setErrorStatus(QString());
    setStatus(Localized(QStringLiteral("Starting")));
    // Days still on their way (the sheet was closed before they answered)
    // are neither sent nor to be sent again: their answers come first.
    if (m_openingHoursAnswers < m_openingHoursExpected) {
        m_resumeAwaitsHours = true;
        return;
    }
    sendUnsentHours();
}

// A day not answered as made may be made all the same (its answer lost, or a
// gateway's page in its place): the shop's days in the online store are read
// first, and only those it lacks go. Unread (or read without a list), none
// goes, and they stay unsent.
void PushStoreController::sendUnsentHours()
{
    const quint64 push = ++m_push;
    QList<int> days;
    for (auto it = m_hoursSent.cbegin(); it != m_hoursSent.cend(); ++it)
        if (!it.value())
            days << it.key();
    if (days.isEmpty()) {
        sendOpeningHours(days);
        return;
    }
    auto read = [this, push](const std::optional<QList<StoreOpeningHoursPtr>>& held, const std::optional<Error>& error) {
        if (push != m_push)
            return;
        if (m_cancelled) {
            m_pushing = false;
            return;
        }
        for (const StoreOpeningHoursPtr& hours : held.value_or(QList<StoreOpeningHoursPtr>()))
            if (m_hoursSent.contains(hours->dayIndex()))
                m_hoursSent[hours->dayIndex()] = true;
        QList<int> unsent;
        for (auto it = m_hoursSent.cbegin(); it != m_hoursSent.cend() && held && !error; ++it)
            if (!it.value())
                unsent << it.key();
        sendOpeningHours(unsent);
    };
    CloudShopServices& services = CloudShopServices::shared();
    if (!services.getOpeningHours) {
        MainThread::post([read] { read(std::nullopt, CloudShopServices::missingService("getOpeningHours")); });
        return;
    }
    services.getOpeningHours(m_storeId, services.currentAppId(), services.currentVersionAPI(), read);
}

void PushStoreController::stopPush(const QString& status, const Error& error)
{
    m_pushing = false;
    // Nothing runs any more: the button only closes the sheet. Try Again
    // waits for the days still on their way: it would send them again.
    m_oAbortButton->setText(Localized(QStringLiteral("Close")));
    m_tryAgainButton->setVisible(m_openingHoursAnswers >= m_openingHoursExpected);
    setErrorStatus(error.description);
    setStatus(status);
}

void PushStoreController::createStore()
{
    const quint64 push = m_push;
    const StoreStorePtr store = pushstore::defaultStore();
    StoreManager::sharedManager().saveStoreWithObjectId(
        std::nullopt, store, [this, push, store](const StoreStorePtr& saved, const std::optional<Error>& error) {
            if (push != m_push)
                return;
            // Opening hours without a shop id would belong to no shop, and the
            // user would take the push for done.
            const std::optional<QString> storeId = saved ? saved->storeId() : std::nullopt;
            const bool made = !error && storeId && !storeId->isEmpty();
            // A shop made after Abort is the online store's shop all the
            // same: the next push goes on with it, its days unsent.
            QList<int> days;
            if (made) {
                m_store = store;
                m_storeId = *storeId;
                m_storeAppId = CloudShopServices::shared().currentAppId();
                for (const StoreOpeningHoursPtr& hours : store->openingHours().value_or(QList<StoreOpeningHoursPtr>())) {
                    m_hoursSent.insert(hours->dayIndex(), false);
                    days << hours->dayIndex();
                }
            }
            if (m_cancelled) {
                m_pushing = false;
                return;
            }
            if (!made) {
                stopPush(Localized(QStringLiteral("PUSH_STORE_SHOP_NOT_CREATED")),
                         error.value_or(Error{QStringLiteral("PushStore"), 0, QString()}));
                return;
            }
            sendOpeningHours(days);
        });
}

// The records of those days run together: the categories start once, at the
// first failed answer or when all have answered.
void PushStoreController::sendOpeningHours(const QList<int>& days)
{
    const quint64 push = m_push;
    m_openingHoursAnswers = 0;
    m_openingHoursExpected = int(days.size());
    m_categoriesStarted = false;
    if (days.isEmpty()) {
        m_categoriesStarted = true;
        MainThread::post([this, push] {
            if (push == m_push)
                pushNextCategory();
        });
        return;
    }
    CloudShopServices& services = CloudShopServices::shared();
    const QString appId = services.currentAppId();
    const QString version = services.currentVersionAPI();
    for (const StoreOpeningHoursPtr& hours : m_store->openingHours().value_or(QList<StoreOpeningHoursPtr>())) {
        const int day = hours->dayIndex();
        if (!days.contains(day))
            continue;
        auto answered = [this, push, day](const std::optional<Error>& error) { openingHoursAnswered(push, day, bool(error)); };
        if (services.createOpeningHours)
            services.createOpeningHours(hours, m_storeId, appId, version, answered);
        else
            MainThread::post([answered] { answered(CloudShopServices::missingService("createOpeningHours")); });
    }
}

void PushStoreController::openingHoursAnswered(quint64 push, int day, bool failed)
{
    if (push != m_push)
        return;
    if (!failed)
        m_hoursSent[day] = true;
    ++m_openingHoursAnswers;
    if (m_resumeAwaitsHours) {
        if (m_openingHoursAnswers < m_openingHoursExpected)
            return;
        m_resumeAwaitsHours = false;
        if (m_cancelled)
            m_pushing = false;
        else
            sendUnsentHours();
        return;
    }
    if (!m_pushing && m_openingHoursAnswers == m_openingHoursExpected)
        m_tryAgainButton->setVisible(true); // stopped before this answer
    if (m_endAwaitsHours && m_openingHoursAnswers == m_openingHoursExpected) {
        m_endAwaitsHours = false;
        endPush();
        return;
    }
    if (m_categoriesStarted || (!failed && m_openingHoursAnswers < m_openingHoursExpected))
        return;
    m_categoriesStarted = true;
    MainThread::post([this, push] {
        if (push == m_push)
            pushNextCategory();
    });
}

void PushStoreController::pushNextCategory()
{
    if (m_cancelled) {
        m_pushing = false;
        return;
    }
    ParseSDKManager& manager = ParseSDKManager::sharedManager();
    if (manager.isPushing()) {
        stopPush(Localized(QStringLiteral("PUSH_STORE_BUSY")), Error{});
        return;
    }
    manager.setDelegate(m_follower);
    if (!m_retrying) {
        // Refused, nothing of the shop went: Try Again starts it whole again.
        if (const std::optional<Error> refused = manager.firstPush())
            stopPush(Localized(QStringLiteral("PUSH_STORE_NOT_STARTED")), *refused);
        else
            m_retrying = true;
    } else if (std::optional<Error> refused; !manager.pushRest(&refused)) {
        if (refused)
            stopPush(Localized(QStringLiteral("PUSH_STORE_NOT_STARTED")), *refused);
        else
            pushDidFinish(); // only opening hours were left
    }
}

void PushStoreController::recordWillPush(const QString& name)
{
    const ParseSDKManager& manager = ParseSDKManager::sharedManager();
    if (manager.pushingCategories()) {
        setErrorStatus(QString());
        setStatus(QStringLiteral("Pushing category %1 of %2 - %3").arg(manager.pushIndex()).arg(manager.pushCount()).arg(name));
    } else {
        setStatus(QStringLiteral("Pushing record %1 of %2 - %3").arg(manager.pushIndex()).arg(manager.pushCount()).arg(name));
    }
}

void PushStoreController::recordDidFail(const QString& name, const Error& error)
{
    const ParseSDKManager& manager = ParseSDKManager::sharedManager();
    const QString format = manager.pushingCategories() ? QStringLiteral("Error pushing category %1 of %2 - %3")
                                                        : QStringLiteral("Error pushing record %1 of %2 - %3");
    setErrorStatus(error.description);
    setStatus(format.arg(manager.pushIndex()).arg(manager.pushCount()).arg(name));
}

void PushStoreController::pushDidFinish()
{
    // The window's shop is another project's once the pushed one has left: nothing to file.
    if (!ParseSDKManager::sharedManager().pushedShopIsCurrent()) {
        m_pushing = false;
        return;
    }
    // The local shop now carries the cloud ids and notes what the cloud still
    // lacks; its file follows, so that the project and the cloud shop name
    // each record alike and a later push finds the rest. The cloud lists read
    // before the push are out of date: they are read again.
    LocalStoreSaving::quickSave();
    LocalStoreSaving::followCloudShop(false, StoreEditorController::sharedController()->cloudListsShown());
    // A day whose opening hours are still on their way is neither sent nor to
    // be sent again: the push ends, and says what it left, once all have answered.
    if (m_openingHoursAnswers < m_openingHoursExpected) {
        m_endAwaitsHours = true;
        return;
    }
    endPush();
}

void PushStoreController::endPush()
{
    m_pushing = false;
    // A push stopped midway may have filled part of an online store that the
    // Store tab shows as empty: it reads that store again (a finished push
    // has its delegate show the online store).
    if (m_cancelled) {
        StoreEditorController::sharedController()->pushEnded();
        return;
    }
    const ParseSDKManager& manager = ParseSDKManager::sharedManager();
    // Refused as it started, once the online store was read: nothing was sent.
    // (The count starts again with the products: a run without any ends at 0.)
    if (manager.pushingCategories() && manager.pushIndex() == 0 && !manager.failures().isEmpty()) {
        stopPush(Localized(QStringLiteral("PUSH_STORE_NOT_STARTED")), manager.failures().last().error);
        return;
    }
    if (!manager.unsentCategories().isEmpty() || !manager.unsentItems().isEmpty() || !manager.unfinishedItems().isEmpty()
        || !manager.unfinishedCategories().isEmpty()
        || m_hoursSent.values().contains(false)) {
        StoreEditorController::sharedController()->pushEnded();
        showUnsent();
        return;
    }
    setStatus(QStringLiteral("Finished"));
    didEndSheet(0);
    if (m_delegate)
        m_delegate->pushStoreDidFinish(this);
}
