/*
 * Drives a project's store-listing pane, a stacked layout of three pages: not on the server,
 * sign-in, and the listing. Sign-in gets a token, then the server's apps, then the project's app
 * and its version id; from that come the version's languages, and selecting one loads its texts
 * and screenshots into the form. Each request first sets the session's token and answers through a
 * callback that a QPointer guards. An overlay covers the pane while a request is out, and the
 * limit checks gate Save and Add.
 */
#include "Publish/AppStoreProductController.h"

#include "App/OneProject.h"
#include "Design/WorkspaceLink.h"
#include "Platform/Localized.h"
#include "Platform/ProgressOverlay.h"
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"
#include "Publish/AppStoreLanguageCellView.h"
#include "Publish/AppStoreListingLimits.h"
#include "Publish/PublishLoginController.h"
#include "Publish/PublishManager.h"
#include "WebServices/RestEnvelope.h"
#include "WebServices/ServiceEndpoints.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
namespace appstoreproduct {

// The last account name sits in the user defaults under the first key; the password sits in the
// secret store under the second.
const QString LoginKey = QStringLiteral("SubmitLogin");
const QString PasswordKey = QStringLiteral("SubmitPassword");

PublishManager& session()
{
    return PublishManager::sharedManager();
}

OneProject* openProject()
{
    WorkspaceLink* window = WorkspaceLink::shared();
    return window ? window->oneProject() : nullptr;
}

int intOf(const QVariantMap& record, const QString& key)
{
    return int(RestEnvelope::intValue(record.value(key)));
}

// The records of an answer: a refusal may hand back its message in a record's place.
QVariantList recordsOf(const std::optional<QVariantList>& list)
{
    QVariantList records;
    // An absent list gives no records, and entries that are not maps are dropped.
    if (list)
        for (const QVariant& entry : *list)
            if (entry.typeId() == QMetaType::QVariantMap)
                records.append(entry);
    return records;
}

QString textOf(const QVariantMap& record, const QString& key)
{
    const QVariant value = record.value(key);
    // A null value shows as an empty text.
    return value.isNull() ? QString("") : value.toString();
}

void showMessageBox(const QString& message, const QString& informativeText, const QString& button)
{
    WorkspaceLink* main = WorkspaceLink::shared();
    // A warning box over the main window when there is one, in plain text so a service's message
    // is not read as markup, with one accepting button; exec blocks until it is closed.
    QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::NoButton, main ? main->window() : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(informativeText);
    box.addButton(button, QMessageBox::AcceptRole);
    box.exec();
}

QLabel* heading(const QString& text, int size)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(size);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton* button(const QString& title)
{
    auto* control = new QPushButton(title);
    // Not auto-default: of these buttons, only Connect is made the default.
    control->setAutoDefault(false);
    return control;
}

} // namespace appstoreproduct
}

AppStoreProductController* AppStoreProductController::sharedController()
{
    static AppStoreProductController* instance = new AppStoreProductController; // kept for the whole run
    return instance;
}

// Alerts go to a message box until another presenter is set; the constructor builds every page at
// once, so all widget fields are set before any other method runs.
AppStoreProductController::AppStoreProductController(QObject* parent)
    : QObject(parent)
    , m_alertPresenter(appstoreproduct::showMessageBox)
{
    awakeFromNib();
}

AppStoreProductController::~AppStoreProductController()
{
    // The pane is made without a parent, so the controller deletes it, and its pages with it.
    delete m_view.data();
}

QWidget* AppStoreProductController::view() const
{
    return m_view;
}

void AppStoreProductController::awakeFromNib()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("AppStoreProduct"));
    // The stacked layout holds the three pages; showView switches by widget, not by index.
    m_views = new QStackedLayout(m_view);
    m_oNoStoreView = makeNoStoreView();
    m_oLoginView = makeLoginView();
    m_oMainView = makeMainView();
    for (QWidget* page : {m_oNoStoreView, m_oLoginView, m_oMainView})
        m_views->addWidget(page);
    m_currentView = m_oNoStoreView;
    // The images view asks this controller for its data and reports to it. Its alerts pass through
    // alert(), so a presenter set later catches them too.
    m_oImagesView->setDelegate(this);
    m_oImagesView->setDataSource(this);
    m_oImagesView->setAlertPresenter([this](const QString& message, const QString& informative, const QString& button) {
        alert(message, informative, button);
    });
    // Starts on segment 0 with the screenshots reset, before any language is loaded.
    changeSegmentDevice(0);
    resetScreenshots();
}

QWidget* AppStoreProductController::makeNoStoreView()
{
    auto* page = new QWidget;
    page->setStyleSheet(QStringLiteral("background: #f3f4f6;"));
    auto* layout = new QVBoxLayout(page);
    m_oNoStoreLabel = new QLabel;
    m_oNoStoreLabel->setAlignment(Qt::AlignCenter);
    m_oNoStoreLabel->setWordWrap(true);
    m_oNoStoreLabel->setStyleSheet(QStringLiteral("color: #55595f; padding: 40px;"));
    layout->addWidget(m_oNoStoreLabel);
    return page;
}

QWidget* AppStoreProductController::makeLoginView()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->addStretch();
    auto* box = new QWidget;
    box->setFixedWidth(420);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(appstoreproduct::heading(Localized(QStringLiteral("APPSTORE_LOGIN_TITLE")), 18));
    auto* intro = new QLabel(Localized(QStringLiteral("APPSTORE_LOGIN_INTRO")));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addSpacing(16);
    auto* form = new QFormLayout;
    m_oLoginTextField = new QLineEdit;
    m_oPasswordTextField = new QLineEdit;
    m_oPasswordTextField->setEchoMode(QLineEdit::Password);
    form->addRow(Localized(QStringLiteral("PUBLISH_LOGIN_ACCOUNT")), m_oLoginTextField);
    form->addRow(Localized(QStringLiteral("PUBLISH_LOGIN_PASSWORD")), m_oPasswordTextField);
    layout->addLayout(form);
    m_keychainNote = PublishLoginController::makeKeychainNote();
    layout->addWidget(m_keychainNote);
    auto* row = new QHBoxLayout;
    m_oConnectProgress = new QProgressBar;
    // A range of 0 to 0 makes the bar a busy indicator with no amount.
    m_oConnectProgress->setRange(0, 0);
    m_oConnectProgress->setTextVisible(false);
    m_oConnectProgress->setFixedWidth(120);
    m_oConnectProgress->hide();
    m_connectButton = appstoreproduct::button(Localized(QStringLiteral("PUBLISH_LOGIN_CONNECT")));
    // Return in the password field also calls buttonConnect, whose check of the button's enabled
    // state allows one sign-in at a time.
    m_connectButton->setDefault(true);
    row->addStretch();
    row->addWidget(m_oConnectProgress);
    row->addWidget(m_connectButton);
    layout->addLayout(row);
    // Centred by stretches, not by alignment: an aligned item gets its plain
    // height, not the one its wrapped intro needs, and the fields gave way.
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(box);
    centred->addStretch();
    outer->addLayout(centred);
    outer->addStretch();
    connect(m_connectButton, &QPushButton::clicked, this, &AppStoreProductController::buttonConnect);
    connect(m_oPasswordTextField, &QLineEdit::returnPressed, this, &AppStoreProductController::buttonConnect);
    return page;
}

QWidget* AppStoreProductController::makeMainView()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("AppStoreLanguages"));
    left->setFixedWidth(240);
    left->setStyleSheet(QStringLiteral("#AppStoreLanguages { background: #eef0f3; }"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(12, 16, 12, 12);
    leftLayout->addWidget(appstoreproduct::heading(Localized(QStringLiteral("APPSTORE_LANGUAGES")), 13));
    // One column with headers hidden, rows fixed at 50 to match the cell views, one row selected
    // at a time; each row shows a cell widget, not an item's text.
    m_oLanguagesTableView = new QTableWidget(0, 1);
    m_oLanguagesTableView->horizontalHeader()->hide();
    m_oLanguagesTableView->verticalHeader()->hide();
    m_oLanguagesTableView->horizontalHeader()->setStretchLastSection(true);
    m_oLanguagesTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_oLanguagesTableView->verticalHeader()->setDefaultSectionSize(50);
    m_oLanguagesTableView->setShowGrid(false);
    m_oLanguagesTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_oLanguagesTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_oLanguagesTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_oLanguagesTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_oLanguagesTableView->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; border: 1px solid #d6d9de; }"
        "QTableWidget::item:selected { background: #3d7bd9; }"));
    leftLayout->addWidget(m_oLanguagesTableView, 1);
    // The pop-up of languages that can still be added, with each language's id as item data;
    // updateUI fills it.
    m_oLanguageButton = new QComboBox;
    leftLayout->addWidget(m_oLanguageButton);
    auto* buttons = new QHBoxLayout;
    m_addButton = appstoreproduct::button(Localized(QStringLiteral("APPSTORE_ADD_LANGUAGE")));
    m_deleteButton = appstoreproduct::button(Localized(QStringLiteral("APPSTORE_DELETE_LANGUAGE")));
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    leftLayout->addLayout(buttons);
    columns->addWidget(left);

    m_oScrollView = new QScrollArea;
    m_oScrollView->setFrameShape(QFrame::NoFrame);
    m_oScrollView->setWidgetResizable(true);
    m_oContentScrollView = new QWidget;
    auto* content = new QVBoxLayout(m_oContentScrollView);
    content->setContentsMargins(24, 16, 24, 16);
    content->addWidget(appstoreproduct::heading(Localized(QStringLiteral("APPSTORE_TITLE")), 16));
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    m_oVersionKeywords = new QLineEdit;
    m_oVersionSupportURL = new QLineEdit;
    m_oVersionMarketingURL = new QLineEdit;
    m_oVersionDescription = new QPlainTextEdit;
    m_oVersionDescription->setMinimumHeight(120);
    m_oVersionWhatsNew = new QPlainTextEdit;
    m_oVersionWhatsNew->setMinimumHeight(80);
    // Each text with a note under it that says its limit once it is past it.
    const auto addField = [&](const char* labelKey, const char* key, QWidget* field) {
        form->addRow(Localized(QString::fromLatin1(labelKey)), field);
        auto* note = new QLabel;
        // The key ties each note to its field in the two maps that checkLimits walks.
        note->setObjectName(QStringLiteral("LimitNote_") + QLatin1String(key));
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral("color: #c0392b;"));
        note->hide();
        form->addRow(QString(), note);
        m_limitNotes.insert(QLatin1String(key), note);
        m_limitFields.insert(QLatin1String(key), field);
    };
    // These keys must match those in AppStoreListingLimits and in dictionaryFromForm, or a field's
    // note never shows.
    addField("APPSTORE_DESCRIPTION", "description", m_oVersionDescription);
    addField("APPSTORE_WHATS_NEW", "new_description", m_oVersionWhatsNew);
    addField("APPSTORE_KEYWORDS", "keywords", m_oVersionKeywords);
    addField("APPSTORE_SUPPORT_URL", "support_url", m_oVersionSupportURL);
    addField("APPSTORE_MARKETING_URL", "marketing_url", m_oVersionMarketingURL);
    content->addLayout(form);
    auto* saveRow = new QHBoxLayout;
    m_saveButton = appstoreproduct::button(Localized(QStringLiteral("APPSTORE_SAVE")));
    m_saveStatus = new QLabel;
    m_saveStatus->setObjectName(QStringLiteral("SaveStatus"));
    saveRow->addStretch();
    saveRow->addWidget(m_saveStatus);
    saveRow->addWidget(m_saveButton);
    content->addLayout(saveRow);
    content->addSpacing(12);
    // The screenshots sit under the form, in the same scroll area.
    content->addWidget(makeScreenshotsPane());
    content->addStretch();
    m_oScrollView->setWidget(m_oContentScrollView);
    columns->addWidget(m_oScrollView, 1);

    // Selecting a row by hand loads its language; updateUI blocks this signal while it rebuilds
    // and then calls the handler itself.
    connect(m_oLanguagesTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AppStoreProductController::tableViewSelectionDidChange);
    connect(m_addButton, &QPushButton::clicked, this, &AppStoreProductController::createNewLanguage);
    connect(m_deleteButton, &QPushButton::clicked, this, &AppStoreProductController::deleteLanguage);
    connect(m_saveButton, &QPushButton::clicked, this, &AppStoreProductController::updateLanguage);
    // Checked as the person types: a saved status no longer holds once a text changes.
    for (QLineEdit* field : {m_oVersionKeywords, m_oVersionSupportURL, m_oVersionMarketingURL})
        connect(field, &QLineEdit::textChanged, this, [this] {
            m_saveStatus->clear();
            checkLimits();
        });
    for (QPlainTextEdit* field : {m_oVersionDescription, m_oVersionWhatsNew})
        connect(field, &QPlainTextEdit::textChanged, this, [this] {
            m_saveStatus->clear();
            checkLimits();
        });
    return page;
}

// --- The three views

void AppStoreProductController::showView(QWidget* view, Page page)
{
    // The page is sized to the whole pane right away.
    m_views->setCurrentWidget(view);
    view->setGeometry(QRect(QPoint(0, 0), m_view->size()));
    m_currentView = view;
    // m_page records which of the three pages is up.
    m_page = page;
}

void AppStoreProductController::switchToNotStoreView()
{
    m_oNoStoreLabel->setText(Localized(QStringLiteral("APPSTORE_LABEL_NO_APPSTORE")));
    showView(m_oNoStoreView, Page::NotOnServer);
}

void AppStoreProductController::switchToNotLoggedView()
{
    showView(m_oLoginView, Page::SignIn);
}

void AppStoreProductController::switchToLoggedView()
{
    showView(m_oMainView, Page::Listing);
}

void AppStoreProductController::loginIfNeeded()
{
    // Picks the page. With no project, or an app id of 0, it shows the not-on-server page. A token
    // on the main window means already signed in. Otherwise it shows the sign-in form, filled
    // again from the defaults and the secret store.
    WorkspaceLink* window = WorkspaceLink::shared();
    const OneProject* project = appstoreproduct::openProject();
    if (!project || project->serverAppID() == 0) {
        switchToNotStoreView();
        return;
    }
    if (window && !window->orvalisToken().isEmpty()) {
        // The listing as it was left, unless another project with another
        // app was opened since: then that app's listing is loaded.
        if (project->appIDForAccount(appstoreproduct::session().account()) != m_idApp)
            loginSuccesfull();
        else
            switchToLoggedView();
        return;
    }
    // The account comes back from the defaults. The password field is emptied until the store
    // answers, and the progress bar and button return to idle.
    switchToNotLoggedView();
    m_oLoginTextField->setText(UserDefaults::standardUserDefaults().stringForKey(appstoreproduct::LoginKey));
    m_oPasswordTextField->setText(QString(""));
    m_oConnectProgress->hide();
    m_connectButton->setEnabled(true);
    // The store answers by callback, perhaps after the controller is gone; the QPointer then makes
    // the answer do nothing.
    QPointer<AppStoreProductController> self(this);
    SecretStore::shared().readSecret(appstoreproduct::PasswordKey, [self](const std::optional<QString>& password) {
        if (!self)
            return;
        // Without a keychain the password cannot be kept: say so, not just ask again.
        self->m_keychainNote->setVisible(!SecretStore::shared().isReachable());
        // The keychain answers later; a password typed meanwhile wins.
        if (password && self->m_oPasswordTextField->text().isEmpty())
            self->m_oPasswordTextField->setText(*password);
    });
}

// --- Alerts and the overlay

void AppStoreProductController::setAlertPresenter(AlertPresenter presenter)
{
    m_alertPresenter = std::move(presenter);
}

void AppStoreProductController::alert(const QString& message, const QString& informativeText, const QString& button)
{
    // With no presenter set, an alert is dropped.
    if (m_alertPresenter)
        m_alertPresenter(message, informativeText, button);
}

void AppStoreProductController::updateErrorMessage(const QString& detail)
{
    alert(Localized(QStringLiteral("An error occured")), detail, Localized(QStringLiteral("SETUP_CONTINUE")));
}

void AppStoreProductController::showOverlay(const QString& status)
{
    // At most one overlay: a new status first dismisses the old one.
    dismissOverlay();
    m_overlay = ProgressOverlay::showOverlay(m_view, Localized(status));
}

void AppStoreProductController::dismissOverlay()
{
    if (m_overlay)
        m_overlay->dismiss();
    m_overlay = nullptr;
}

QString AppStoreProductController::overlayStatus() const
{
    // Empty when no overlay is held or the one held was already dismissed.
    return m_overlay && !m_overlay->dismissed() ? m_overlay->status() : QString();
}

// --- Sign-in

void AppStoreProductController::buttonConnect()
{
    // The button is off while a request is out, so a second press or Return does nothing.
    if (!m_connectButton->isEnabled())
        return;
    const QString account = m_oLoginTextField->text();
    const QString password = m_oPasswordTextField->text();
    m_oConnectProgress->show();
    m_connectButton->setEnabled(false);
    // The account is kept at once; the password only once the service took it.
    UserDefaults::standardUserDefaults().setObject(account, appstoreproduct::LoginKey);
    appstoreproduct::session().setAccount(account);

    QPointer<AppStoreProductController> self(this);
    // The password is copied into the callback so it is stored only after a token comes back.
    m_orvalisWebAPI.login(account, password, [self, password](const QVariant& token, const std::optional<Error>& error) {
        if (!self)
            return;
        if (error) {
            self->m_oConnectProgress->hide();
            self->m_connectButton->setEnabled(true);
            // The service's reason, or why no answer came.
            self->updateErrorMessage(token.typeId() == QMetaType::QString && !token.toString().isEmpty()
                                         ? token.toString()
                                         : ServiceEndpoints::failureText(ServiceEndpoints::Server::WebAPI, *error));
            return;
        }
        if (WorkspaceLink* window = WorkspaceLink::shared())
            window->setOrvalisToken(token.toString());
        appstoreproduct::session().setToken(token.toString());
        // When the store could not keep the password, the note says so.
        SecretStore::shared().writeSecret(appstoreproduct::PasswordKey, password, [self](bool kept) {
            if (self)
                self->m_keychainNote->setVisible(!kept);
        });
        self->downloadApps();
    });
}

void AppStoreProductController::downloadApps()
{
    m_orvalisWebAPI.setToken(appstoreproduct::session().token());
    QPointer<AppStoreProductController> self(this);
    m_orvalisWebAPI.downloadApps([self](const std::optional<QVariantList>& apps, const std::optional<Error>& error) {
        if (!self)
            return;
        if (error || !apps) {
            self->m_oConnectProgress->hide();
            self->m_connectButton->setEnabled(true);
            // A refusal can come back as a list whose first entry is the message; with neither
            // that nor an error, the alert has no detail.
            const bool hasMessage = apps && !apps->isEmpty();
            self->updateErrorMessage(hasMessage ? apps->first().toString() : (error ? error->description : QString()));
            return;
        }
        // The session keeps the server's apps; loginSuccesfull looks the project's app up among
        // them.
        appstoreproduct::session().setAppsOnServer(*apps);
        self->m_oConnectProgress->hide();
        self->m_connectButton->setEnabled(true);
        self->loginSuccesfull();
    });
}

void AppStoreProductController::loginSuccesfull()
{
    // Shows the listing page. When this account's app for the project differs from the one loaded,
    // it first wipes the form and state. An app id of 0, or one not among the server's apps, stops
    // after that.
    switchToLoggedView();
    const OneProject* project = appstoreproduct::openProject();
    const int appID = project ? project->appIDForAccount(appstoreproduct::session().account()) : 0;
    if (appID != m_idApp) {
        // Another app's listing must not stay on show, nor be edited.
        m_idApp = 0;
        m_languages.clear();
        m_currentLanguage.clear();
        m_idVersion = m_idLanguage = m_idVersionLanguage = 0;
        // -1 means no language was asked for, so updateUI would select the first row.
        m_idLanguageToSelect = -1;
        // With no languages, the table is emptied and nothing is selected; the pop-up offers every
        // language still held from an earlier visit.
        updateUI();
        for (QLineEdit* field : {m_oVersionKeywords, m_oVersionSupportURL, m_oVersionMarketingURL})
            field->setText(QString(""));
        m_oVersionDescription->setPlainText(QString(""));
        m_oVersionWhatsNew->setPlainText(QString(""));
        resetScreenshots();
        m_oImagesView->refresh();
    }
    if (appID == 0 || !appstoreproduct::session().appWithID(appID))
        return;
    showOverlay(QStringLiteral("Loading"));
    // Set before the answer comes: loginIfNeeded then only shows the page for this app instead of
    // loading it again.
    m_idApp = appID;
    m_orvalisWebAPI.setToken(appstoreproduct::session().token());
    QPointer<AppStoreProductController> self(this);
    m_orvalisWebAPI.viewApp(appID, [self](const QVariant& app, const std::optional<Error>& error) {
        if (!self)
            return;
        if (error || app.typeId() != QMetaType::QVariantMap) {
            self->dismissOverlay();
            self->updateErrorMessage(error ? error->description : QString());
            return;
        }
        // The app record kept in the session gives getAppInfos the version id.
        appstoreproduct::session().setAppToPush(app.toMap());
        self->getAppInfos();
    });
}

// --- Languages

void AppStoreProductController::getAppInfos()
{
    // The version id comes from the app record; 0 when the record lacks it as far as intOf reads
    // it.
    m_idVersion = appstoreproduct::intOf(appstoreproduct::session().appToPush(), QStringLiteral("id_version"));
    // No language asked for: the first row is selected once the list is in.
    m_idLanguageToSelect = -1;
    reloadLanguages(false);
}

void AppStoreProductController::reloadLanguages(bool rebuildOnFailure)
{
    // Fetches the version's languages, then the list of every language. updateUI runs only when
    // the second answer is in, so the pop-up can leave out the languages already in use.
    m_orvalisWebAPI.setToken(appstoreproduct::session().token());
    QPointer<AppStoreProductController> self(this);
    m_orvalisWebAPI.versionListLanguages(m_idVersion, [self, rebuildOnFailure](const std::optional<QVariantList>& list,
                                                                               const std::optional<Error>& error) {
        if (!self)
            return;
        if (error) {
            self->dismissOverlay();
            // After a delete, a failed reload still rebuilds from the list held, and its first row
            // is loaded again; on a first load the page is left as it is.
            if (rebuildOnFailure)
                self->updateUI();
            return;
        }
        self->m_languages = appstoreproduct::recordsOf(list);
        self->m_orvalisWebAPI.getLanguagesListWithCompletionBlock(
            [self](const std::optional<QVariantList>& available, const std::optional<Error>& error) {
                if (!self)
                    return;
                // Without the service's list, the one of an earlier visit still serves.
                if (!error)
                    self->m_availableLanguages = appstoreproduct::recordsOf(available);
                self->dismissOverlay();
                self->updateUI();
            });
    });
}

bool AppStoreProductController::languagesContainsIDLanguage(int idLanguage) const
{
    for (const QVariant& entry : m_languages)
        if (appstoreproduct::intOf(entry.toMap(), QStringLiteral("id_language")) == idLanguage)
            return true;
    return false;
}

void AppStoreProductController::selectLanguage(int idLanguage)
{
    // findData looks the id up among the item data; an id not offered changes nothing.
    const int index = m_oLanguageButton->findData(idLanguage);
    if (index >= 0)
        m_oLanguageButton->setCurrentIndex(index);
}

// Rebuilds the table with one cell view per language and fills the pop-up again. It then selects
// the row of m_idLanguageToSelect, or row 0, and loads it.
void AppStoreProductController::updateUI()
{
    {
        // Signals are blocked so that clearing and refilling the rows does not start loading a
        // language halfway through.
        const QSignalBlocker quiet(m_oLanguagesTableView->selectionModel());
        m_oLanguagesTableView->clearSelection();
        m_oLanguagesTableView->setRowCount(0);
        // m_cellViews follows the rows: it is cleared here, and one entry is appended for each new
        // cell.
        m_cellViews.clear();
        m_oLanguagesTableView->setRowCount(int(m_languages.size()));
        for (int row = 0; row < m_languages.size(); ++row) {
            const QVariantMap entry = m_languages.at(row).toMap();
            auto* cell = new AppStoreLanguageCellView(QRectF(0, 0, 400, 50));
            cell->setLanguage(entry.value(QStringLiteral("label")).toString());
            cell->setId_language(appstoreproduct::intOf(entry, QStringLiteral("id_language")));
            m_oLanguagesTableView->setCellWidget(row, 0, cell);
            m_cellViews.append(cell);
        }
    }

    // The pop-up offers only the languages the version lacks; the tag is the language's id.
    m_oLanguageButton->clear();
    for (const QVariant& value : std::as_const(m_availableLanguages)) {
        const QVariantMap entry = value.toMap();
        const int idLanguage = appstoreproduct::intOf(entry, QStringLiteral("id_language"));
        if (!languagesContainsIDLanguage(idLanguage))
            m_oLanguageButton->addItem(entry.value(QStringLiteral("label")).toString(), idLanguage);
    }

    // No languages: nothing is selected, and the form keeps what it shows.
    if (m_languages.isEmpty())
        return;
    // With languages of ids 3, 7 and 9 and 7 to select, row 1 is chosen; with -1, or an id not in
    // the list, row 0.
    int row = 0;
    if (m_idLanguageToSelect != -1) {
        for (int i = 0; i < m_languages.size(); ++i) {
            if (appstoreproduct::intOf(m_languages.at(i).toMap(), QStringLiteral("id_language")) == m_idLanguageToSelect) {
                row = i;
                break;
            }
        }
    }
    {
        const QSignalBlocker quiet(m_oLanguagesTableView->selectionModel());
        m_oLanguagesTableView->selectRow(row);
    }
    // Selecting always loads the row, even one that was selected before.
    tableViewSelectionDidChange();
}

int AppStoreProductController::selectedRow() const
{
    // -1 when no row is selected.
    const QModelIndexList rows = m_oLanguagesTableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void AppStoreProductController::tableViewSelectionDidChange()
{
    const int row = selectedRow();
    // No selection, as right after the table is cleared, loads nothing.
    if (row < 0)
        return;
    selectLanguageAtIndex(row);
    // Each cell repaints white on the chosen row and grey on the others; an entry that is null is
    // passed over.
    for (int i = 0; i < m_cellViews.size(); ++i)
        if (m_cellViews.at(i))
            m_cellViews.at(i)->setSelected(i == row);
}

void AppStoreProductController::selectLanguageAtIndex(int row)
{
    // An out-of-range row, or an empty list, loads nothing.
    if (m_languages.isEmpty() || row < 0 || row >= m_languages.size())
        return;
    m_idVersionLanguage = appstoreproduct::intOf(m_languages.at(row).toMap(), QStringLiteral("id_version_language"));
    updateScreenshotSlots(); // the slots on show are the last language's until its record is in
    showOverlay(QStringLiteral("Updating"));
    // Each load takes a new number. An answer for an older load, after a quick click on another
    // row, is dropped so it cannot fill the form with the wrong language.
    const quint64 load = ++m_languageLoad;
    m_orvalisWebAPI.setToken(appstoreproduct::session().token());
    QPointer<AppStoreProductController> self(this);
    m_orvalisWebAPI.viewLanguage(m_idVersionLanguage, [self, load](const QVariant& record, const std::optional<Error>& error) {
        if (!self || load != self->m_languageLoad)
            return;
        if (error || record.typeId() != QMetaType::QVariantMap) {
            self->updateErrorMessage(QStringLiteral("Error"));
            self->dismissOverlay();
            return;
        }
        self->dismissOverlay();
        self->fillUIWithLanguage(record.toMap());
    });
}

void AppStoreProductController::fillUIWithLanguage(const QVariantMap& record)
{
    m_oVersionKeywords->setText(appstoreproduct::textOf(record, QStringLiteral("keywords")));
    m_oVersionSupportURL->setText(appstoreproduct::textOf(record, QStringLiteral("support_url")));
    m_oVersionMarketingURL->setText(appstoreproduct::textOf(record, QStringLiteral("marketing_url")));
    m_oVersionDescription->setPlainText(appstoreproduct::textOf(record, QStringLiteral("description")));
    m_oVersionWhatsNew->setPlainText(appstoreproduct::textOf(record, QStringLiteral("new_description")));
    // The ids are taken again from the record itself, as the service returns them.
    m_idVersionLanguage = appstoreproduct::intOf(record, QStringLiteral("id_version_language"));
    m_idLanguage = appstoreproduct::intOf(record, QStringLiteral("id_language"));
    // The whole record is kept, not only the five texts shown.
    m_currentLanguage = record;
    downloadScreenshots();
}

// Runs the form through AppStoreListingLimits and shows or hides each field's note and red border.
// Save and Add are off while any field is past its limit. Returns true only when every field is
// within its limit.
bool AppStoreProductController::checkLimits()
{
    const QMap<QString, QString> problems = AppStoreListingLimits::problems(dictionaryFromForm());
    for (auto it = m_limitNotes.begin(); it != m_limitNotes.end(); ++it) {
        const QString problem = problems.value(it.key());
        it.value()->setText(problem);
        it.value()->setVisible(!problem.isEmpty());
        if (QWidget* field = m_limitFields.value(it.key()))
            field->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("border: 2px solid #c0392b;"));
    }
    // Add is held back too, since a new language takes the texts on show.
    m_saveButton->setEnabled(problems.isEmpty());
    m_addButton->setEnabled(problems.isEmpty());
    return problems.isEmpty();
}

QVariantMap AppStoreProductController::dictionaryFromForm() const
{
    return {
        {QStringLiteral("keywords"), m_oVersionKeywords->text()},
        {QStringLiteral("support_url"), m_oVersionSupportURL->text()},
        {QStringLiteral("marketing_url"), m_oVersionMarketingURL->text()},
        {QStringLiteral("description"), m_oVersionDescription->toPlainText()},
        {QStringLiteral("new_description"), m_oVersionWhatsNew->toPlainText()},
    };
}

void AppStoreProductController::updateLanguage()
{
    // Nothing past a limit is sent: the notes under the fields say what to change.
    if (!checkLimits())
        return;
    // The form is read once, so the texts sent are the same ones written into the record later,
    // even if typing goes on.
    const QVariantMap form = dictionaryFromForm();
    m_saveStatus->clear();
    showOverlay(QStringLiteral("Updating Infos"));
    m_orvalisWebAPI.setToken(appstoreproduct::session().token());
    QPointer<AppStoreProductController> self(this);
    // The id at the time of sending: if another language was chosen before the answer came, its
    // record is left alone.
    const int idVersionLanguage = m_idVersionLanguage;
    m_orvalisWebAPI.updateLanguage(form, m_idLanguage, m_idVersionLanguage, m_idVersion,
                                   [self, form, idVersionLanguage](const std::optional<Error>& error) {
                                       if (!self)
                                           return;
                                       if (error) {
                                           self->updateErrorMessage(QStringLiteral("Error"));
                                       } else if (idVersionLanguage == self->m_idVersionLanguage) {
                                           // Later screenshot updates send the record: it must
                                           // carry the texts the service now has.
                                           for (auto it = form.begin(); it != form.end(); ++it)
                                               self->m_currentLanguage.insert(it.key(), it.value());
                                       }
                                       self->dismissOverlay();
                                       // Set after the overlay: the typing that cleared it is over.
                                       if (!error)
                                           self->m_saveStatus->setText(Localized(QStringLiteral("APPSTORE_SAVED")));
                                   });
}

void AppStoreProductController::createNewLanguage()
{
    // An index of -1 means the pop-up is empty: every available language is in use.
    if (m_oLanguageButton->currentIndex() < 0)
        return;
    if (!checkLimits())
        return;
    const int idLanguage = m_oLanguageButton->currentData().toInt();
    // The texts on show become the new language's first texts.
    const QVariantMap form = dictionaryFromForm();
    // Set so that updateUI, once the list is back, selects the language just made.
    m_idLanguageToSelect = idLanguage;
    showOverlay(QStringLiteral("Creating new language"));
    m_orvalisWebAPI.setToken(appstoreproduct::session().token());
    QPointer<AppStoreProductController> self(this);
    m_orvalisWebAPI.createLanguage(form, idLanguage, m_idVersion, [self](const QVariant& id, const std::optional<Error>& error) {
        if (!self)
            return;
        if (error) {
            self->updateErrorMessage(error->description);
            self->dismissOverlay();
            return;
        }
        // The new id serves the screenshot slots at once; the reload then selects and loads the
        // language.
        self->m_idVersionLanguage = int(RestEnvelope::intValue(id));
        self->updateScreenshotSlots();
        self->m_orvalisWebAPI.versionListLanguages(self->m_idVersion, [self](const std::optional<QVariantList>& list,
                                                                             const std::optional<Error>& error) {
            if (!self)
                return;
            self->dismissOverlay();
            if (error) {
                self->updateErrorMessage(error->description);
                return;
            }
            self->m_languages = appstoreproduct::recordsOf(list);
            self->updateUI();
        });
    });
}

void AppStoreProductController::deleteLanguage()
{
    // Deletes the language the form holds, known by m_idVersionLanguage, once any row is selected.
    if (selectedRow() < 0)
        return;
    showOverlay(QStringLiteral("Updating"));
    m_orvalisWebAPI.setToken(appstoreproduct::session().token());
    QPointer<AppStoreProductController> self(this);
    m_orvalisWebAPI.deleteLanguage(m_idVersionLanguage, [self](const std::optional<Error>& error) {
        if (!self)
            return;
        if (error) {
            self->dismissOverlay();
            self->updateErrorMessage(error->description);
            return;
        }
        // The deleted language is gone, so the first row is selected after the reload.
        self->m_idLanguageToSelect = -1;
        self->reloadLanguages(true);
    });
}
