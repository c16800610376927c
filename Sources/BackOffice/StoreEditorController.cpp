/*
 * Builds and drives the Store tab, which has two faces. One is a placeholder with a message and
 * two buttons. The other is an editor whose kind switch, category filter, tool bar and cloud
 * picture sit over one list, taken from one of four shared list controllers. m_source (0 own shop,
 * 1 cloud) and m_type (0 categories, 1 products) together pick that list. Every path that changes
 * them (restart, changeSource, changeType) first takes the old list down through
 * removePreviousController, which saves its form, then hosts the new one. makeViews builds both
 * faces lazily, so any accessor may be the first call. The controller also counts cloud edits in
 * flight, queues callbacks that wait for their answers, and tracks whether the cloud server was
 * reached.
 */
#include "BackOffice/StoreEditorController.h"

#include "App/OneProject.h"
#include "BackOffice/StoreCategoryController.h"
#include "BackOffice/StoreLocalCategoryController.h"
#include "BackOffice/StoreLocalProductController.h"
#include "BackOffice/StoreParseCategoryController.h"
#include "BackOffice/StoreParseProductController.h"
#include "BackOffice/StoreProductController.h"
#include "Canvas/ToolBarButton.h"
#include "Design/WorkspaceLink.h"
#include "Platform/ExternalBrowser.h"
#include "Platform/Localized.h"
#include "Platform/ResourceLocator.h"
#include "Platform/URLError.h"
#include "Store/LocalStore.h"
#include "WebServices/ServiceEndpoints.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Loads a named image from the application's resources; used for the tool bar icons and the cloud
// picture.
Image applicationImage(const QString& name)
{
    return Image::fromFile(ResourceLocator::shared().imagePath(name));
}

}

// Made with new and held in a function-local static, so the widgets it builds and the QPointers it
// holds live across every tab switch.
StoreEditorController* StoreEditorController::sharedController()
{
    static StoreEditorController* instance = new StoreEditorController; // kept for the whole run
    return instance;
}

StoreEditorController::StoreEditorController() = default;

// Builds the editor first if it does not exist yet, then the placeholder once; later calls return
// at once. Both checks read QPointer fields, so a face whose widget was destroyed reads as null
// and is built again on the next call.
void StoreEditorController::makeViews()
{
    if (!m_storeView)
        loadStoreEditor();
    if (m_noStoreView)
        return;
    m_noStoreView = new QWidget;
    m_noStoreView->setObjectName(QStringLiteral("NoStoreView"));
    m_noStoreView->setStyleSheet(QStringLiteral("#NoStoreView { background: #f3f4f6; }"));
    auto* layout = new QVBoxLayout(m_noStoreView);
    layout->addStretch(1);
    m_message = new QLabel(m_noStoreView);
    m_message->setObjectName(QStringLiteral("NoStoreMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    // The fixed width gives setMessage a known width from which to compute the wrapped text's
    // height.
    m_message->setFixedWidth(460);
    QFont font = m_message->font();
    font.setPointSizeF(14);
    m_message->setFont(font);
    m_message->setStyleSheet(QStringLiteral("color: #55595f;"));
    layout->addWidget(m_message, 0, Qt::AlignHCenter);
    m_button = new QPushButton(Localized(QStringLiteral("STORE_CREATE_CLOUD_STORE")), m_noStoreView);
    m_button->setObjectName(QStringLiteral("NoStoreButton"));
    layout->addSpacing(12);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    // A project without a cloud shop still has its own shop to edit.
    m_editLocalButton = new QPushButton(Localized(QStringLiteral("STORE_EDIT_LOCAL_STORE")), m_noStoreView);
    m_editLocalButton->setObjectName(QStringLiteral("EditLocalStoreButton"));
    layout->addSpacing(6);
    layout->addWidget(m_editLocalButton, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    // The local button goes through editLocalStore, which asks the shared workspace window to
    // switch and switches here only when there is no window.
    connect(m_button, &QPushButton::clicked, this, &StoreEditorController::goCreateCloudStore);
    connect(m_editLocalButton, &QPushButton::clicked, this, &StoreEditorController::editLocalStore);
}

// The editor's face: the kind switch, the filter, the tool bar and the
// cloud picture over the area that hosts one list.
void StoreEditorController::loadStoreEditor()
{
    m_storeView = new QWidget;
    m_storeView->setObjectName(QStringLiteral("StoreView"));
    m_storeView->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(m_storeView);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(m_storeView);
    bar->setObjectName(QStringLiteral("StoreToolBar"));
    bar->setStyleSheet(QStringLiteral("#StoreToolBar { background: #e9eaec; border-bottom: 1px solid #c9cbcf; }"));
    bar->setFixedHeight(72);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 4, 12, 4);
    // The tab index is the kind: 0 categories, 1 products, matching m_type; changeType reads it
    // back.
    m_oTypeSegmentedControl = new QTabBar(bar);
    m_oTypeSegmentedControl->setDrawBase(false);
    m_oTypeSegmentedControl->setExpanding(false);
    m_oTypeSegmentedControl->addTab(Localized(QStringLiteral("STORE_SELECTOR_CATEGORIES")));
    m_oTypeSegmentedControl->addTab(Localized(QStringLiteral("STORE_SELECTOR_PRODUCTS")));
    row->addWidget(m_oTypeSegmentedControl, 0, Qt::AlignVCenter);
    row->addSpacing(16);
    // Enabled only while products show; restart disables it and changeType sets it from the kind.
    m_oFilterCategoriesPopup = new QComboBox(bar);
    m_oFilterCategoriesPopup->setMinimumWidth(200);
    row->addWidget(m_oFilterCategoriesPopup, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Each entry ties the field to fill, an icon name, a title key and the slot for clicked, so
    // one loop builds all four buttons. Writing through the field pointers sets each m_barButton
    // member, which refreshToolBar then uses.
    const struct {
        ToolBarButton** button;
        const char* image;
        const char* title;
        void (StoreEditorController::*action)();
    } buttons[] = {
        {&m_barButtonNewCategory, "NewCategory", "STORE_BUTTON_NEW_CATEGORY", &StoreEditorController::iconNewCategory},
        {&m_barButtonDeleteCategory, "DeleteCategory", "STORE_BUTTON_DELETE_CATEGORY", &StoreEditorController::buttonDeleteCategory},
        {&m_barButtonNewRecord, "NewRecord", "STORE_BUTTON_NEW_RECORD", &StoreEditorController::iconNewRecord},
        {&m_barButtonDeleteRecord, "DeleteRecord", "STORE_BUTTON_DELETE_RECORD", &StoreEditorController::buttonDeleteRecord},
    };
    for (const auto& entry : buttons) {
        *entry.button = new ToolBarButton(Localized(QLatin1String(entry.title)), applicationImage(QLatin1String(entry.image)), bar);
        (*entry.button)->setFixedSize((*entry.button)->sizeHint()); // wide enough for its whole title
        row->addWidget(*entry.button, 0, Qt::AlignVCenter);
        connect(*entry.button, &QAbstractButton::clicked, this, entry.action);
    }
    row->addSpacing(12);
    // The 256-pixel connected or not-connected images are scaled down into this 48 by 48 label by
    // showCloudPicture.
    m_oImageViewParse = new QLabel(bar);
    m_oImageViewParse->setFixedSize(48, 48);
    m_oImageViewParse->setScaledContents(true);
    row->addWidget(m_oImageViewParse, 0, Qt::AlignVCenter);
    column->addWidget(bar);

    // Over the project's own lists of a project with an online store: whose
    // they are, and while that store is empty, the way to fill it.
    auto* noteRow = new QWidget(m_storeView);
    noteRow->setObjectName(QStringLiteral("StoreLocalListsNote"));
    noteRow->setAttribute(Qt::WA_StyledBackground);
    noteRow->setStyleSheet(QStringLiteral("#StoreLocalListsNote { background: #fff4d6; border-bottom: 1px solid #e3d3a4; }"));
    auto* noteLayout = new QHBoxLayout(noteRow);
    noteLayout->setContentsMargins(12, 6, 12, 6);
    m_localListsNote = new QLabel(Localized(QStringLiteral("STORE_LOCAL_LISTS_OF_ONLINE_STORE")), noteRow);
    m_localListsNote->setWordWrap(true);
    m_localListsNote->setStyleSheet(QStringLiteral("color: #55595f;"));
    noteLayout->addWidget(m_localListsNote, 1);
    m_pushOwnShopButton = new QPushButton(Localized(QStringLiteral("MENU_CREATE_CLOUD_STORE")), noteRow);
    // Hidden until showEmptyOnlineStoreNote; restart hides it again, and pushEnded and
    // shopReplaced read its visibility to know the empty-store note is up.
    m_pushOwnShopButton->hide();
    noteLayout->addWidget(m_pushOwnShopButton, 0, Qt::AlignVCenter);
    // The window is looked up on click, not when the button is built; with no shared window the
    // click does nothing.
    connect(m_pushOwnShopButton, &QPushButton::clicked, this, [] {
        if (WorkspaceLink* window = WorkspaceLink::shared())
            window->createCloudStore();
    });
    // restart shows this row only for the own shop of a project whose cloud back end is
    // initialised.
    noteRow->hide();
    column->addWidget(noteRow);

    // hostCurrentList places the chosen list here; stretch 1 gives it all the height left under
    // the bars.
    m_oSelectView = new QWidget(m_storeView);
    m_oSelectView->setObjectName(QStringLiteral("StoreSelectView"));
    m_selectLayout = new QVBoxLayout(m_oSelectView);
    m_selectLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_oSelectView, 1);

    // The new-category sheet.
    m_oNewCategoryPanel = new QDialog(m_storeView);
    m_oNewCategoryPanel->setObjectName(QStringLiteral("NewCategoryPanel"));
    m_oNewCategoryPanel->setWindowTitle(Localized(QStringLiteral("STORE_NEW_CATEGORY_TITLE")));
    // Window-modal: the sheet blocks only the window it belongs to, not the whole application.
    m_oNewCategoryPanel->setWindowModality(Qt::WindowModal);
    auto* sheet = new QVBoxLayout(m_oNewCategoryPanel);
    sheet->addWidget(new QLabel(Localized(QStringLiteral("STORE_NEW_CATEGORY_NAME")), m_oNewCategoryPanel));
    m_oNewCategoryName = new QLineEdit(m_oNewCategoryPanel);
    m_oNewCategoryName->setMinimumWidth(280);
    sheet->addWidget(m_oNewCategoryName);
    auto* sheetButtons = new QHBoxLayout;
    sheetButtons->addStretch(1);
    auto* cancel = new QPushButton(Localized(QStringLiteral("STORE_NEW_CATEGORY_CANCEL")), m_oNewCategoryPanel);
    auto* create = new QPushButton(Localized(QStringLiteral("STORE_NEW_CATEGORY_CREATE")), m_oNewCategoryPanel);
    create->setDefault(true);
    sheetButtons->addWidget(cancel);
    sheetButtons->addWidget(create);
    sheet->addLayout(sheetButtons);
    // A category needs a name: Create waits for one.
    connect(m_oNewCategoryName, &QLineEdit::textChanged, create,
            [create](const QString& text) { create->setEnabled(!text.trimmed().isEmpty()); });
    // Starts disabled because the field starts empty. iconNewCategory clears the field before each
    // opening, so Create stays off until something other than spaces is typed.
    create->setEnabled(false);
    connect(create, &QPushButton::clicked, this, &StoreEditorController::buttonCreateNewCategory);
    connect(cancel, &QPushButton::clicked, this, &StoreEditorController::buttonCancelNewCategory);
    // finished follows accept, reject, Escape or closing alike, so the category is made in
    // newCategoryPanelEnded, once, however the sheet ends.
    connect(m_oNewCategoryPanel, &QDialog::finished, this, &StoreEditorController::newCategoryPanelEnded);

    // Connected after the tabs are added, so adding the first tab does not run changeType before
    // the list area exists.
    connect(m_oTypeSegmentedControl, &QTabBar::currentChanged, this, &StoreEditorController::changeType);
    connect(m_oFilterCategoriesPopup, &QComboBox::activated, this, &StoreEditorController::changeCategoryFilter);
    reset();
}

// Each accessor builds both faces first, so callers never get a null widget for not having asked
// in some order.
QWidget* StoreEditorController::storeView()
{
    makeViews();
    return m_storeView;
}

QWidget* StoreEditorController::noStoreView()
{
    makeViews();
    return m_noStoreView;
}

QLabel* StoreEditorController::messageLabel()
{
    makeViews();
    return m_message;
}

QPushButton* StoreEditorController::noStoreButton()
{
    makeViews();
    return m_button;
}

QPushButton* StoreEditorController::editLocalStoreButton()
{
    makeViews();
    return m_editLocalButton;
}

// Shows the localized text for key; withButton shows or hides both placeholder buttons together.
void StoreEditorController::setMessage(const char* key, bool withButton)
{
    makeViews();
    m_message->setText(Localized(QString::fromLatin1(key)));
    // A wrapped label placed by alignment gets no height of its own for its lines.
    m_message->setFixedHeight(m_message->heightForWidth(m_message->width()));
    m_button->setVisible(withButton);
    m_editLocalButton->setVisible(withButton);
}

void StoreEditorController::setNoStore()
{
    setMessage("STORE_NO_STORE_MODULE", false);
}

// Only the no-cloud-store message offers the create-cloud and edit-local buttons; the other two
// messages show text alone.
void StoreEditorController::setNoCloudStore()
{
    setMessage("STORE_NO_CLOUD_STORE", true);
}

void StoreEditorController::setCloudStoreNotConnected()
{
    setMessage("STORE_CLOUD_STORE_NOT_CONNECTED", false);
}

// Picks the shop. It is cloud when the open project's cloud back end is initialised, unless the
// own shop was chosen for this same project. Example: a cloud project after
// switchToLocalStore(true) keeps source 0. After another project opens, localShopChosen is false
// and the source becomes 1. Reachability is assumed until a cloud call answers otherwise.
void StoreEditorController::openStore()
{
    makeViews();
    WorkspaceLink* window = WorkspaceLink::shared();
    const OneProject* project = window ? window->oneProject() : nullptr;
    const bool cloud = project && project->parseInitialized();
    m_source = cloud && !localShopChosen() ? 1 : 0;
    m_cloud = cloud;
    m_cloudReachable = true;
    showCloudPicture();
    restart();
}

// The tick shows only when the project has a cloud back end and the last answered call reached the
// server. The tooltip tells apart the three cases: no cloud, reached, not reached.
void StoreEditorController::showCloudPicture()
{
    const bool tick = m_cloud && m_cloudReachable;
    const Image picture = applicationImage(tick ? QStringLiteral("ParseConnected_256") : QStringLiteral("ParseNotConnected_256"));
    m_oImageViewParse->setPixmap(QPixmap::fromImage(picture.pixels()));
    m_oImageViewParse->setToolTip(Localized(!m_cloud          ? QStringLiteral("STORE_CLOUD_NOT_CONNECTED")
                                            : m_cloudReachable ? QStringLiteral("STORE_CLOUD_CONNECTED")
                                                               : QStringLiteral("STORE_CLOUD_NOT_REACHED")));
}

void StoreEditorController::cloudCallAnswered(const std::optional<Error>& error)
{
    // Only a server that was not reached at all says the cloud is gone; a
    // refusal is the server answering, and gives the tick back.
    int code = error ? URLError::code(*error) : 0;
    // Example: a timed-out call sets m_cloudReachable false. A later call answered with no error,
    // or with any other error code, sets it true again.
    const bool unreachable = code == URLError::TimedOut || code == URLError::CannotFindHost
        || code == URLError::CannotConnectToHost || code == URLError::NotConnectedToInternet;
    m_cloudReachable = !unreachable;
    // An answer can arrive before the editor was built, when there is no picture label to update
    // yet.
    if (m_oImageViewParse)
        showCloudPicture();
}

void StoreEditorController::cloudEditSent()
{
    // Each send must be matched by one cloudEditAnswered; this count decides when queued callbacks
    // run.
    ++m_cloudEditsInFlight;
}

void StoreEditorController::cloudEditAnswered(bool saved)
{
    // Clamped at zero, so an extra answer cannot push the count below zero, where afterCloudEdits
    // would queue callbacks that nothing releases.
    m_cloudEditsInFlight = qMax(0, m_cloudEditsInFlight - 1);
    // One refusal marks the whole batch, even if later answers in it are saves.
    if (!saved)
        m_cloudEditRefused = true;
    // Waiting callbacks run only once the last outstanding answer is in.
    if (m_cloudEditsInFlight > 0)
        return;
    // The refusal flag and the queue are both taken and cleared before any callback runs, so a
    // callback that sends or waits again starts a fresh batch.
    const bool refused = std::exchange(m_cloudEditRefused, false);
    const auto waiting = std::exchange(m_afterCloudEdits, {});
    // With nobody waiting, a clean batch clears the stop-once memory; a refused one leaves it as
    // it was.
    if (waiting.isEmpty()) {
        if (!refused)
            m_refusalStoppedOnce = false;
        return;
    }
    // Worked through: a first refused batch with waiters gives proceed false and sets the memory.
    // The next refused batch gives proceed true and clears it. A clean batch gives proceed true
    // and clears it too.
    const bool proceed = !refused || m_refusalStoppedOnce;
    m_refusalStoppedOnce = !proceed;
    for (const auto& then : waiting)
        then(proceed);
}

void StoreEditorController::afterCloudEdits(std::function<void(bool proceed)> then)
{
    // With nothing in flight the callback runs at once with proceed true, before this returns.
    // Otherwise it waits for the last answer.
    if (m_cloudEditsInFlight == 0) {
        then(true);
        return;
    }
    m_afterCloudEdits << std::move(then);
}

// With true, remembers the project the own shop was chosen for; with false, forgets it. The
// QPointer turns null if that project object is destroyed, so the choice does not pass to a later
// project.
void StoreEditorController::switchToLocalStore(bool local)
{
    makeViews();
    WorkspaceLink* window = WorkspaceLink::shared();
    const OneProject* project = window ? window->oneProject() : nullptr;
    m_localShopChosenFor = local && window ? window->oneProject() : nullptr;
    m_cloud = project && project->parseInitialized();
    m_source = local ? 0 : 1;
    restart();
}

bool StoreEditorController::localShopChosen() const
{
    const WorkspaceLink* window = WorkspaceLink::shared();
    return m_localShopChosenFor && window && m_localShopChosenFor == window->oneProject();
}

void StoreEditorController::editLocalStore()
{
    if (WorkspaceLink* window = WorkspaceLink::shared())
        window->switchToLocalStore(true);
    else
        switchToLocalStore(true);
}

// Resets the editor for the current m_source. It moves m_shown so cloud answers asked for the
// previous showing no longer apply, and marks the tab as shown. It resets the note row, goes back
// to categories with the filter disabled and refilled, then hosts the list through changeSource.
void StoreEditorController::restart()
{
    makeViews();
    ++m_shown;
    m_onTab = true;
    m_localListsNote->parentWidget()->setVisible(m_source == 0 && m_cloud);
    m_localListsNote->setText(Localized(QStringLiteral("STORE_LOCAL_LISTS_OF_ONLINE_STORE")));
    m_pushOwnShopButton->hide();
    // The list shown until now keeps its form's edits, whichever kind it shows.
    removePreviousController();
    m_type = 0;
    {
        // Blocked so setting index 0 does not run changeType, which would host a list here;
        // changeSource hosts it once below.
        const QSignalBlocker quiet(m_oTypeSegmentedControl);
        m_oTypeSegmentedControl->setCurrentIndex(0);
    }
    m_oFilterCategoriesPopup->setEnabled(false);
    // The filter is filled from the local store's categories whatever the source.
    fillCategoryFilter(LocalStore::sharedManager().orderedCategories());
    changeSource();
}

void StoreEditorController::showOwnShopOverEmptyOnlineStore()
{
    makeViews();
    m_source = 0;
    restart();
    // Must follow restart, which sets the note back to its usual text and hides the push button.
    showEmptyOnlineStoreNote();
}

void StoreEditorController::pushEnded()
{
    // Acts only while the tab is shown and the push button is up, that is, while the own shop is
    // shown over an empty online store.
    if (!m_onTab || !m_pushOwnShopButton || m_pushOwnShopButton->isHidden())
        return;
    // The form's edit goes into the project's shop it was made in, before
    // the tab turns to the online store's lists.
    saveIfNeeded();
    openStore();
}

void StoreEditorController::showEmptyOnlineStoreNote()
{
    m_localListsNote->setText(Localized(QStringLiteral("STORE_ONLINE_STORE_EMPTY")));
    m_pushOwnShopButton->show();
}

void StoreEditorController::shopReplaced()
{
    // Never shown, or showing the cloud shop: no form holds the shop's
    // objects, and the lists read the shop again when they are shown.
    if (!m_storeView || m_source != 0)
        return;
    // Read before restart, which hides the button, so the empty-store note can be put back
    // afterwards.
    const bool overEmptyOnlineStore = !m_pushOwnShopButton->isHidden();
    StoreProductController* product = StoreProductController::sharedController();
    // Both shared forms are handled before restart, because restart saves the hosted form through
    // removePreviousController.
    product->setSaved();
    product->takeReleasedPictures();
    StoreCategoryController* category = StoreCategoryController::sharedController();
    category->setSaved();
    category->takeReleasedPictures();
    // The kind shown stays shown.
    const int type = m_type;
    restart();
    if (overEmptyOnlineStore)
        showEmptyOnlineStoreNote();
    // restart always hosts categories; setting tab 1 here then runs changeType, which hosts the
    // products list again.
    if (type == 1)
        m_oTypeSegmentedControl->setCurrentIndex(1);
}

// Maps (source, type) to one of the four shared list views. Any non-zero source is the cloud shop;
// type 1 is products and any other type is categories.
QWidget* StoreEditorController::listView(int source, int type) const
{
    if (source != 0)
        return type == 1 ? StoreParseProductController::sharedController()->view()
                         : StoreParseCategoryController::sharedController()->view();
    return type == 1 ? StoreLocalProductController::sharedController()->view()
                     : StoreLocalCategoryController::sharedController()->view();
}

// Does nothing when no list is hosted. Otherwise the same (source, type) choice as listView picks
// which controller saves locally or sends to the cloud.
void StoreEditorController::saveIfNeeded()
{
    if (!m_currentContentView)
        return;
    if (m_source != 0) {
        if (m_type == 1)
            StoreParseProductController::sharedController()->sendFormEdits();
        else
            StoreParseCategoryController::sharedController()->sendFormEdits();
        return;
    }
    if (m_type == 1)
        StoreLocalProductController::sharedController()->saveIfNeeded();
    else
        StoreLocalCategoryController::sharedController()->saveIfNeeded();
}

// Saves before removing, so a form's edits are kept whatever takes the list away. The view is only
// hidden and taken out of the layout, not deleted.
void StoreEditorController::removePreviousController()
{
    if (!m_currentContentView)
        return;
    saveIfNeeded();
    m_selectLayout->removeWidget(m_currentContentView);
    m_currentContentView->hide();
    m_currentContentView = nullptr;
}

// Re-parents the chosen view into the select area and shows it. A null view leaves the area empty
// and m_currentContentView null, which saveIfNeeded and removePreviousController treat as nothing
// hosted.
void StoreEditorController::hostCurrentList()
{
    QWidget* view = listView(m_source, m_type);
    if (view) {
        view->setParent(m_oSelectView);
        m_selectLayout->addWidget(view);
        view->show();
    }
    m_currentContentView = view;
}

// Local products get the local categories before their cells refresh; cloud lists of either kind
// open through openCloudList.
void StoreEditorController::changeSource()
{
    removePreviousController();
    hostCurrentList();
    if (m_source == 0) {
        if (m_type == 1) {
            StoreProductController::sharedController()->setCategories(LocalStore::sharedManager().orderedCategories());
            StoreLocalProductController::sharedController()->refreshCells();
        } else {
            StoreLocalCategoryController::sharedController()->refreshCells();
        }
    } else {
        openCloudList();
    }
    refreshToolBar();
}

void StoreEditorController::openCloudList()
{
    if (m_type == 1)
        StoreParseProductController::sharedController()->openController();
    else
        StoreParseCategoryController::sharedController()->openController();
}

void StoreEditorController::changeType()
{
    // The list of the kind shown until now saves its form first.
    removePreviousController();
    // Any index other than 1, including -1 when no tab is current, means categories.
    m_type = m_oTypeSegmentedControl->currentIndex() == 1 ? 1 : 0;
    m_oFilterCategoriesPopup->setEnabled(m_type == 1);
    hostCurrentList();
    if (m_source == 0) {
        // Here local products open their controller, while changeSource sets their categories and
        // refreshes their cells instead.
        if (m_type == 1)
            StoreLocalProductController::sharedController()->openController();
        else
            StoreLocalCategoryController::sharedController()->refreshCells();
    } else {
        openCloudList();
    }
    refreshToolBar();
}

// The category pair and the record pair are never enabled together; the kind shown decides which
// pair works.
void StoreEditorController::refreshToolBar()
{
    const bool products = m_type == 1;
    m_barButtonNewCategory->setEnabled(!products);
    m_barButtonDeleteCategory->setEnabled(!products);
    m_barButtonNewRecord->setEnabled(products);
    m_barButtonDeleteRecord->setEnabled(products);
}

// Entries are: 0 No Filter, 1 No Category, 2 a separator, then one per category from index 3 in
// the given order. changeCategoryFilter relies on this offset of 3. Signals stay blocked
// throughout, so clearing and refilling fire no filter change.
void StoreEditorController::fillCategoryFilter(const QList<StoreCategoryPtr>& categories)
{
    makeViews();
    const QSignalBlocker quiet(m_oFilterCategoriesPopup);
    m_oFilterCategoriesPopup->clear();
    m_oFilterCategoriesPopup->addItem(Localized(QStringLiteral("No Filter")));
    m_oFilterCategoriesPopup->addItem(Localized(QStringLiteral("No Category")));
    m_oFilterCategoriesPopup->addItem(QLatin1String(separatorTitle));
    // The separator line cannot be chosen.
    if (auto* model = qobject_cast<QStandardItemModel*>(m_oFilterCategoriesPopup->model()))
        model->item(2)->setEnabled(false);
    // A null or unnamed category still gets an empty entry, so positions stay aligned with
    // m_filterCategories.
    for (const StoreCategoryPtr& category : categories)
        m_oFilterCategoriesPopup->addItem(category && category->name() ? *category->name() : QString());
    m_filterCategories = categories;
    m_oFilterCategoriesPopup->setCurrentIndex(0);
}

// Turns the chosen entry into a filter. Entry 0 gives an empty pointer, 1 a new category carrying
// the local product controller's no-category id, and 3 or more the category at entry minus 3
// (entry 5 is the third category). The separator or any out-of-range index returns without
// changing the filter.
void StoreEditorController::changeCategoryFilter()
{
    const int entry = m_oFilterCategoriesPopup->currentIndex();
    StoreCategoryPtr filter;
    if (entry == 1) {
        filter = std::make_shared<StoreCategory>();
        filter->setObjectId(QLatin1String(StoreLocalProductController::noCategoryId));
    } else if (entry >= 3 && entry - 3 < m_filterCategories.size()) {
        // By position: two categories of the same name stay two filters.
        filter = m_filterCategories[entry - 3];
    } else if (entry != 0) {
        return;
    }
    if (m_source == 0)
        StoreLocalProductController::sharedController()->setFilterCategory(filter);
    else
        StoreParseProductController::sharedController()->setFilterCategory(filter);
}

// open() shows the sheet and returns at once; the result arrives through finished, handled by
// newCategoryPanelEnded.
void StoreEditorController::iconNewCategory()
{
    makeViews();
    m_oNewCategoryName->clear();
    m_oNewCategoryPanel->open();
}

void StoreEditorController::buttonCreateNewCategory()
{
    // Checked again here, so a blank or spaces-only name never accepts the sheet.
    if (m_oNewCategoryName->text().trimmed().isEmpty())
        return;
    m_oNewCategoryPanel->accept();
}

void StoreEditorController::buttonCancelNewCategory()
{
    m_oNewCategoryPanel->reject();
}

void StoreEditorController::newCategoryPanelEnded(int code)
{
    // Escape and closing the sheet cancel, as the Cancel button does.
    if (code != QDialog::Accepted)
        return;
    // The name goes to the controller as typed, untrimmed.
    if (m_source == 0)
        StoreLocalCategoryController::sharedController()->newCategory(m_oNewCategoryName->text());
    else
        StoreParseCategoryController::sharedController()->newCategory(m_oNewCategoryName->text());
}

// Deletions ask first; only "Yes, I'm sure" goes on.
void StoreEditorController::confirmDeletion(const QString& question, const std::function<void()>& deletion)
{
    // With no workspace window no question is asked and nothing is deleted.
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window)
        return;
    window->askBeforeDeleting(Localized(question), Localized(QStringLiteral("Yes, I'm sure")), deletion);
}

void StoreEditorController::buttonDeleteCategory()
{
    // m_source is read when the deletion closure runs, not when the button is pressed.
    confirmDeletion(QStringLiteral("Are you sure you want to delete this category?"), [this] {
        if (m_source == 0)
            StoreLocalCategoryController::sharedController()->deleteCategory();
        else
            StoreParseCategoryController::sharedController()->deleteCategory();
    });
}

// Records are made without a question, in whichever shop is chosen at the time.
void StoreEditorController::iconNewRecord()
{
    if (m_source == 0)
        StoreLocalProductController::sharedController()->newRecord();
    else
        StoreParseProductController::sharedController()->newRecord();
}

void StoreEditorController::buttonDeleteRecord()
{
    confirmDeletion(QStringLiteral("Are you sure you want to delete this record?"), [this] {
        if (m_source == 0)
            StoreLocalProductController::sharedController()->deleteRecord();
        else
            StoreParseProductController::sharedController()->deleteRecord();
    });
}

void StoreEditorController::goCreateCloudStore()
{
    // An app the maker's service holds (Preview makes one) may have its cloud
    // shop there by now: its record is read again and the push offered.
    WorkspaceLink* window = WorkspaceLink::shared();
    // An app id above zero means the service already holds this app; the window takes that path
    // instead of the web site.
    if (window && window->oneProject() && window->oneProject()->serverAppID() > 0) {
        window->createCloudStoreFromTab();
        return;
    }
    // The maker's web site is where a cloud shop is made.
    ExternalBrowser::open(ServiceEndpoints::baseUrl(ServiceEndpoints::Server::WebSite));
}
