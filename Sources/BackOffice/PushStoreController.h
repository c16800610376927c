#pragma once

#include "Platform/Error.h"
#include "Platform/ParseObject.h"
#include "Store/StoreStore.h"

#include <QDialog>
#include <QObject>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

class PushStoreControllerDelegate;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedLayout;
class QWidget;

// The sheet that turns the app's local shop into its cloud shop. It first
// reads the cloud catalogue and says what the cloud shop holds; only an empty
// cloud shop may be filled. The push then saves a new shop with default
// settings, sends its seven opening-hours records together, and sends every
// local category, then every local product, one at a time (through
// ParseSDKManager, which gives each product its category's cloud id and files
// the local shop under the new ids, and completes each created product with
// its price and description, which the create form does not carry). A status
// line follows each record; a failed record is shown and the push goes on.
//
// The push stops, and says why, when the shop cannot be saved. Cancel or
// Abort closes the sheet and stops the push once the request in flight has
// been answered. At the end the local shop, keyed by the cloud ids, is
// written to "Store.xml".
//
// A push that did not send everything (the server stopped part-way, a record
// was refused) keeps the sheet open: it says how many categories and
// products were sent and names those that were not, and those left without
// their price and description; Try Again sends only those (and the shop or its
// opening hours when they are what failed), so no record reaches the cloud twice.
//
// One shared instance, main thread only.
class PushStoreController : public QObject {
public:
    using StatusObserver = std::function<void(const QString& status, const QString& error)>;

    static PushStoreController* sharedController();
    // The shared sheet when one was made; nothing otherwise.
    static PushStoreController* existingController();

    QDialog* window() const { return m_oPushStorePanel; }

    // The three panes; the one shown fills the content area.
    void setAlertView(const QString& text);
    // Shows the warning pane and reads the cloud catalogue and the app's shop.
    void setWarningPush();
    void updateStoreDidFail(const Error& error);
    void updateStoreDidFinish();

    void warningContinue();
    void warningCancel();
    void alertClose();
    void abort();

    // Refused, saying why, before the cloud shop is made when its categories
    // could not start; goes on with the app's shop found in the online store
    // (the earliest made), once its days on their way have answered.
    void startPush();
    void createStore();
    // Sends what the last push did not send.
    void tryAgain();
    // Shows the progress pane and sends what a push of this project, in this
    // session or an earlier one, left unsent (ParseSDKManager::pushRest); Try
    // Again then sends what this one left.
    void sendRest();
    // Sends the categories, then the products, one at a time.
    void pushNextCategory();
    // Orders the sheet out; every end of the sheet comes here with code 0.
    void didEndSheet(int returnCode);

    bool isPushing() const { return m_pushing; }

    PushStoreControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(PushStoreControllerDelegate* delegate) { m_delegate = delegate; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString subTitle() const { return m_subTitle; }
    void setSubTitle(const QString& subTitle) { m_subTitle = subTitle; }

    QWidget* currentView() const { return m_currentView; }
    QWidget* alertView() const { return m_oPushAlertView; }
    QWidget* warningView() const { return m_oPushWarningView; }
    QWidget* storeView() const { return m_oPushStoreView; }
    QLabel* alertTextLabel() const { return m_oPushAlertTextLabel; }
    QLabel* warningTextLabel() const { return m_oPushWarningTextLabel; }
    QProgressBar* warningActivity() const { return m_oPushWarningActivity; }
    QPushButton* warningCancelButton() const { return m_oPushWarningCancelButton; }
    QPushButton* warningContinueButton() const { return m_oPushWarningContinueButton; }
    QLabel* statusLabel() const { return m_oStatusLabel; }
    QLabel* errorStatusLabel() const { return m_oErrorStatusLabel; }
    QPushButton* abortButton() const { return m_oAbortButton; }
    QPushButton* tryAgainButton() const { return m_tryAgainButton; }

    // Hears every change of the status or error line, in order.
    void setStatusObserver(StatusObserver observer) { m_statusObserver = std::move(observer); }

private:
    bool beginPush(bool restOnly);
    class PushFollower;

    PushStoreController();
    void loadLayout();
    void showPane(QWidget* pane);
    void setStatus(const QString& status);
    void setErrorStatus(const QString& error);
    void stopPush(const QString& status, const Error& error);
    void lookForShop(quint64 load);
    void takeShop(const ParseObjectPtr& shop);
    void openingHoursAnswered(quint64 push, int day, bool failed);
    void resumePush();
    void sendUnsentHours();
    void sendOpeningHours(const QList<int>& days);
    void showUnsent();
    void pushDidFinish();
    void endPush();
    void recordDidFail(const QString& name, const Error& error);
    void sheetEnded();
    void recordWillPush(const QString& name);

    QDialog* m_oPushStorePanel = nullptr;
    QWidget* m_oPushStoreContentView = nullptr;
    QStackedLayout* m_panes = nullptr;
    QWidget* m_oPushAlertView = nullptr;
    QLabel* m_oPushAlertTextLabel = nullptr;
    QWidget* m_oPushWarningView = nullptr;
    QLabel* m_oPushWarningTextLabel = nullptr;
    QProgressBar* m_oPushWarningActivity = nullptr;
    QPushButton* m_oPushWarningCancelButton = nullptr;
    QPushButton* m_oPushWarningContinueButton = nullptr;
    QWidget* m_oPushStoreView = nullptr;
    QLabel* m_oStatusLabel = nullptr;
    QLabel* m_oErrorStatusLabel = nullptr;
    QPushButton* m_oAbortButton = nullptr;
    QPushButton* m_tryAgainButton = nullptr;
    QWidget* m_currentView = nullptr;

    PushStoreControllerDelegate* m_delegate = nullptr;
    QString m_title;
    QString m_subTitle;
    StatusObserver m_statusObserver;

    std::shared_ptr<PushFollower> m_follower;
    // Answers of an earlier reading or push are dropped by their number.
    quint64 m_load = 0;
    quint64 m_push = 0;
    bool m_pushing = false;
    bool m_cancelled = false;
    // The seven opening-hours answers of the running push.
    int m_openingHoursAnswers = 0;
    int m_openingHoursExpected = 0;
    bool m_categoriesStarted = false;
    // The categories and products are done; the end waits for the hours.
    bool m_endAwaitsHours = false;
    // Pushing again waits for the days the last push left on their way.
    bool m_resumeAwaitsHours = false;
    // Try Again: only what the last push did not send, once the shop's
    // categories and products started going.
    bool m_retrying = false;
    // Only the rest of an earlier push is sent: no shop is made.
    bool m_restOnly = false;
    // That rest has sent nothing yet: it waits for the changes on their way.
    bool m_restAwaitsChanges = false;
    // The shop made by this push, and its opening hours by day (1 to 7)
    // with whether each reached the cloud, for Try Again.
    StoreStorePtr m_store;
    QString m_storeId;
    QString m_storeAppId; // the cloud app that shop belongs to
    QMap<int, bool> m_hoursSent;
};
