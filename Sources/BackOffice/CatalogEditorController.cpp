#include "BackOffice/CatalogEditorController.h"

#include "App/LocalDataFile.h"

#include "App/OneModule.h"
#include "App/OneProject.h"
#include "BackOffice/CatalogBrowserController.h"
#include "BackOffice/CatalogBrowserModel.h"
#include "BackOffice/CatalogCollectionController.h"
#include "BackOffice/LocalDBManager.h"
#include "BackOffice/PushStoreController.h"
#include "Canvas/ToolBarButton.h"
#include "Design/WorkspaceLink.h"
#include "Feeds/DataManagerKeys.h"
#include "Platform/BackgroundWork.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/MainThread.h"
#include "Platform/NotificationCenter.h"
#include "Platform/ProjectGeneration.h"
#include "Platform/ResourceLocator.h"
#include "Platform/WindowSheet.h"
#include "Store/ParseSDKManager.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <system_error>
#include <thread>

// A CSV file read by a worker: the window follows its progress and may stop
// it. The worker fills `importer` and `records` and never touches a table.
struct CatalogEditorController::ImportJob {
    QString path;
    std::atomic<int> progress{0};
    std::atomic<bool> cancel{false};
    CSVImporter importer;
    CatalogItemList records;
    // What the records add to the database file.
    qint64 fileBytes = 0;
    bool tooManyRows = false;
    // Why the read ended early (memory ran out), or nothing.
    std::optional<QString> failure;
    // The project whose catalog the rows are for: another one's never takes them.
    quint64 generation = ProjectGeneration::current();
};

namespace {

// The CSV columns an import reads; columns 1 and 3 are not read.
constexpr int kImportedColumns = 8;
// The import sheet's answer for Import: Escape rejects with 0.
constexpr int kImportChosen = 2;

namespace importsheet {

// Records are filed for this long in one turn of the window's loop, by the
// time and not by a count: a loaded machine, or an allocator slow to hand out
// the index's room, would stretch a fixed count into a long pause.
constexpr int kSliceMs = 8;
// Records filed between two looks at the clock.
constexpr qsizetype kPart = 200;

// A wrapped status takes the height its lines need: the sheet grows with the
// text instead of cutting off its first and last lines.
void fitToText(QDialog* sheet)
{
    if (QLayout* layout = sheet->layout())
        layout->activate();
    sheet->adjustSize();
}

}

QDialog* makeSheet(const QString& name)
{
    auto* sheet = new QDialog();
    sheet->setObjectName(name);
    sheet->setWindowModality(Qt::WindowModal);
    return sheet;
}

}

namespace {
CatalogEditorController* g_editor = nullptr;
}

CatalogEditorController* CatalogEditorController::sharedController()
{
    if (!g_editor)
        g_editor = new CatalogEditorController();
    return g_editor;
}

CatalogEditorController* CatalogEditorController::existingController()
{
    return g_editor;
}

CatalogEditorController::CatalogEditorController()
{
    makeViews();
    makeSheets();
    m_viewMode = Browser;
    restart();
}

QVariantMap CatalogEditorController::importMapping()
{
    return {{DataManagerItemTitle, qint64(0)},         {DataManagerItemDescription, qint64(2)},
            {DataManagerItemHoraires, qint64(4)},      {DataManagerItemPostalCode, qint64(5)},
            {DataManagerItemAddress1, qint64(6)},      {DataManagerItemPhoneNumber, qint64(7)}};
}

void CatalogEditorController::makeViews()
{
    m_catalogView = new QWidget();
    m_catalogView->setObjectName(QStringLiteral("CatalogEditor"));
    auto* column = new QVBoxLayout(m_catalogView);
    column->setContentsMargins(8, 8, 8, 8);

    auto* bar = new QHBoxLayout();
    m_catalogPopUp = new QComboBox();
    m_catalogPopUp->setMinimumWidth(180);
    QObject::connect(m_catalogPopUp, &QComboBox::activated, this, [this] { changeCatalog(); });
    bar->addWidget(m_catalogPopUp);
    auto* add = new QToolButton();
    add->setText(QStringLiteral("+"));
    add->setToolTip(Localized(QStringLiteral("CATALOG_NEW_CATALOG")));
    QObject::connect(add, &QToolButton::clicked, this, [this] { newCatalog(); });
    auto* remove = new QToolButton();
    remove->setText(QStringLiteral("\u2212"));
    remove->setToolTip(Localized(QStringLiteral("CATALOG_DELETE_CATALOG")));
    QObject::connect(remove, &QToolButton::clicked, this, [this] { deleteCatalog(); });
    bar->addWidget(add);
    bar->addWidget(remove);
    bar->addSpacing(16);

    struct Button {
        const char* image;
        const char* title;
        void (CatalogEditorController::*action)();
    };
    const Button buttons[] = {
        {"NewCategory", "New category", &CatalogEditorController::buttonNewCategory},
        {"DeleteCategory", "Delete category", &CatalogEditorController::buttonDeleteCategory},
        {"NewRecord", "New record", &CatalogEditorController::buttonNewRecord},
        {"DeleteRecord", "Delete record", &CatalogEditorController::buttonDeleteRecord},
    };
    for (const Button& button : buttons) {
        const Image image = Image::fromFile(ResourceLocator::shared().imagePath(QString::fromLatin1(button.image)));
        auto* item = new ToolBarButton(QString::fromLatin1(button.title), image);
        item->setFixedSize(item->sizeHint()); // wide enough for its whole title
        const auto action = button.action;
        QObject::connect(item, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
        bar->addWidget(item);
        m_toolBarButtons.append(item);
    }
    bar->addStretch(1);
    m_modeSwitch = new QComboBox();
    m_modeSwitch->addItem(Localized(QStringLiteral("CATALOG_VIEW_BROWSER")), qint32(Browser));
    m_modeSwitch->addItem(Localized(QStringLiteral("CATALOG_VIEW_ALL_RECORDS")), qint32(AllRecords));
    QObject::connect(m_modeSwitch, &QComboBox::activated, this,
                     [this] { setViewMode(m_modeSwitch->currentData().toInt()); });
    bar->addWidget(m_modeSwitch);
    auto* syncButton = new QToolButton();
    syncButton->setText(Localized(QStringLiteral("CATALOG_SYNC")));
    QObject::connect(syncButton, &QToolButton::clicked, this, [this] { sync(); });
    bar->addWidget(syncButton);
    column->addLayout(bar);

    m_selectionArea = new QStackedWidget();
    m_selectionArea->setObjectName(QStringLiteral("CatalogSelectionArea"));
    m_selectionArea->addWidget(CatalogBrowserController::sharedController()->view());
    m_selectionArea->addWidget(CatalogCollectionController::sharedController()->view());
    column->addWidget(m_selectionArea, 1);

    m_noCatalogView = new QWidget();
    m_noCatalogView->setObjectName(QStringLiteral("NoCatalog"));
    auto* placeholder = new QVBoxLayout(m_noCatalogView);
    auto* label = new QLabel(Localized(QStringLiteral("You don't have any catalog module in the project")));
    label->setAlignment(Qt::AlignCenter);
    placeholder->addWidget(label);
}

void CatalogEditorController::makeSheets()
{
    m_createSheet = makeSheet(QStringLiteral("CatalogCreateSheet"));
    auto* createForm = new QFormLayout(m_createSheet);
    m_nameField = new QLineEdit();
    m_typePopUp = new QComboBox();
    createForm->addRow(Localized(QStringLiteral("CATALOG_NAME")), m_nameField);
    createForm->addRow(Localized(QStringLiteral("CATALOG_TYPE")), m_typePopUp);
    auto* createButtons = new QDialogButtonBox();
    QPushButton* create = createButtons->addButton(Localized(QStringLiteral("CATALOG_CREATE")), QDialogButtonBox::AcceptRole);
    create->setDefault(true);
    m_createButton = create;
    QObject::connect(create, &QPushButton::clicked, this, [this] { buttonCreateCatalog(); });
    QObject::connect(createButtons->addButton(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
                     [this] { buttonCancelCreateCatalog(); });
    createForm->addRow(createButtons);
    // A catalog needs a name: Create waits for one.
    QObject::connect(m_nameField, &QLineEdit::textChanged, create,
                     [create](const QString& text) { create->setEnabled(!text.trimmed().isEmpty()); });
    create->setEnabled(false);
    QObject::connect(m_createSheet, &QDialog::finished, this, [this](int code) { endCreateSheet(code); });

    m_importSheet = makeSheet(QStringLiteral("CatalogImportSheet"));
    auto* importColumn = new QVBoxLayout(m_importSheet);
    m_importStatus = new QLabel();
    m_importStatus->setWordWrap(true);
    m_importStatus->setMinimumWidth(420);
    m_importStatus->setTextFormat(Qt::PlainText);
    importColumn->addWidget(m_importStatus);
    m_importProgress = new QProgressBar();
    m_importProgress->setRange(0, 1000);
    m_importProgress->setTextVisible(false);
    importColumn->addWidget(m_importProgress);
    m_importTimer = new QTimer(this);
    m_importTimer->setInterval(100);
    QObject::connect(m_importTimer, &QTimer::timeout, this, [this] {
        if (m_importJob)
            m_importProgress->setValue(m_importJob->progress.load());
    });
    auto* importButtons = new QDialogButtonBox();
    m_importButton = importButtons->addButton(Localized(QStringLiteral("CATALOG_IMPORT")), QDialogButtonBox::AcceptRole);
    QObject::connect(m_importButton, &QPushButton::clicked, this, [this] { buttonImport(); });
    QObject::connect(importButtons->addButton(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
                     [this] { buttonCancelImport(); });
    importColumn->addWidget(importButtons);
    QObject::connect(m_importSheet, &QDialog::finished, this, [this](int code) { endImportSheet(code); });

    m_syncSheet = makeSheet(QStringLiteral("CatalogSyncSheet"));
    auto* syncColumn = new QVBoxLayout(m_syncSheet);
    m_syncStatus = new QLabel();
    m_syncStatus->setMinimumWidth(320);
    m_syncStatus->setTextFormat(Qt::PlainText);
    m_syncStatus->setWordWrap(true);
    syncColumn->addWidget(m_syncStatus);
    auto* syncButtons = new QDialogButtonBox();
    m_syncStart = syncButtons->addButton(Localized(QStringLiteral("CATALOG_SYNC_START")), QDialogButtonBox::ActionRole);
    m_syncClose = syncButtons->addButton(QDialogButtonBox::Close);
    QObject::connect(m_syncStart, &QPushButton::clicked, this, [this] { startPush(); });
    QObject::connect(m_syncClose, &QPushButton::clicked, this, [this] { closeSync(); });
    syncColumn->addWidget(syncButtons);
}

QWidget* CatalogEditorController::sheetParent() const
{
    WorkspaceLink* window = WorkspaceLink::shared();
    return window ? window->window() : nullptr;
}

// The questions have keys of their own: the shop's lists word the same English
// keys for products.
void CatalogEditorController::confirm(const QString& message, std::function<void()> then)
{
    auto answer = [then](bool sure) {
        if (sure)
            then();
    };
    if (m_confirmation) {
        m_confirmation(message, answer);
        return;
    }
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window) {
        logLine(QStringLiteral("No window to confirm: %1").arg(message));
        return;
    }
    window->askBeforeDeleting(message, Localized(QStringLiteral("Yes, I'm sure")), [answer] { answer(true); });
}

// --- Tables

void CatalogEditorController::restart()
{
    fillCatalogs();
    fillTables();
    m_catalogPopUp->setCurrentIndex(0);
    selectTableAtIndex(0);
}

void CatalogEditorController::fillCatalogs()
{
    m_catalogPopUp->clear();
    for (const LocalDBTablePtr& table : LocalDBManager::sharedManager().tables())
        m_catalogPopUp->addItem(table->name());
}

void CatalogEditorController::fillTables()
{
    m_typePopUp->clear();
    m_typePopUp->addItem(QStringLiteral("Recipe"));
    m_typePopUp->addItem(QStringLiteral("Store"));
}

void CatalogEditorController::selectTableAtIndex(qint32 index)
{
    m_currentTable = LocalDBManager::sharedManager().tableAtIndex(index);
    if (!m_currentTable) {
        // No table left to show: nothing of the one shown before stays editable.
        CatalogCollectionController::sharedController()->closeCatalog();
        CatalogBrowserController::sharedController()->closeCatalog();
        return;
    }
    CatalogCollectionController* collection = CatalogCollectionController::sharedController();
    collection->setCurrentTable(m_currentTable);
    collection->selectTableAtIndex(index);
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->setCurrentTable(m_currentTable);
    browser->selectTableAtIndex(index);
}

void CatalogEditorController::openCatalog(const QString& name)
{
    const int item = m_catalogPopUp->findText(name, Qt::MatchExactly);
    if (item >= 0)
        m_catalogPopUp->setCurrentIndex(item);
    m_currentTable = LocalDBManager::sharedManager().tableWithName(name);
    showTableEverywhere();
}

void CatalogEditorController::showTableEverywhere()
{
    if (!m_currentTable) {
        CatalogCollectionController::sharedController()->closeCatalog();
        CatalogBrowserController::sharedController()->closeCatalog();
        return;
    }
    CatalogCollectionController* collection = CatalogCollectionController::sharedController();
    collection->setCurrentTable(m_currentTable);
    collection->openCatalog();
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    browser->setCurrentTable(m_currentTable);
    browser->openCatalog();
}

void CatalogEditorController::changeCatalog()
{
    selectTableAtIndex(m_catalogPopUp->currentIndex());
}

void CatalogEditorController::newCatalog()
{
    fillTables();
    m_nameField->clear();
    WindowSheet::attach(m_createSheet, sheetParent());
    m_createSheet->open();
}

void CatalogEditorController::buttonCreateCatalog()
{
    m_createSheet->done(0);
}

void CatalogEditorController::buttonCancelCreateCatalog()
{
    m_createSheet->done(1);
}

namespace {
namespace catalogtables {

// The catalogs keep the failure (leaving the project asks about it); the
// user hears of it now, with the read as the way on while their file is not read.
void sayNotSaved(const std::optional<Error>& error)
{
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!error || !window)
        return;
    LocalDataFile& catalogs = LocalDataFile::localDatabase();
    if (catalogs.notRead())
        catalogs.offerReadAgain(Localized(QStringLiteral("CATALOG_SAVE_FAILED")), error->description);
    else
        window->showAlert(Localized(QStringLiteral("CATALOG_SAVE_FAILED")), error->description, {});
}

}
}

void CatalogEditorController::endCreateSheet(int code)
{
    if (code != 0 || m_nameField->text().trimmed().isEmpty())
        return;
    LocalDBManager& database = LocalDBManager::sharedManager();
    // The new table is written at once.
    const std::optional<Error> error = database.createTable(m_nameField->text(), m_typePopUp->currentText());
    fillCatalogs();
    const qint32 last = database.numberOfTables() - 1;
    m_catalogPopUp->setCurrentIndex(last);
    selectTableAtIndex(last);
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCatalog"), this);
    catalogtables::sayNotSaved(error);
}

void CatalogEditorController::deleteCatalog()
{
    if (!m_currentTable)
        return;
    // The catalog named in the question is the one deleted.
    const QString uuid = m_currentTable->UUID();
    confirm(Localized(QStringLiteral("CATALOG_CONFIRM_DELETE_CATALOG")).arg(m_currentTable->name()), [this, uuid] {
        LocalDBManager& database = LocalDBManager::sharedManager();
        database.deleteTable(uuid);
        fillCatalogs();
        const std::optional<Error> error = database.quickSave();
        m_catalogPopUp->setCurrentIndex(0);
        selectTableAtIndex(0);
        NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCatalog"), this);
        catalogtables::sayNotSaved(error);
    });
}

// --- Items

void CatalogEditorController::buttonNewCategory()
{
    CatalogBrowserController::sharedController()->newCategory();
}

void CatalogEditorController::buttonNewRecord()
{
    CatalogBrowserController::sharedController()->newRecord();
}

void CatalogEditorController::buttonDeleteCategory()
{
    confirm(Localized(QStringLiteral("CATALOG_CONFIRM_DELETE_CATEGORY")),
            [] { CatalogBrowserController::sharedController()->deleteCategory(); });
}

void CatalogEditorController::buttonDeleteRecord()
{
    confirm(Localized(QStringLiteral("CATALOG_CONFIRM_DELETE_RECORD")), [this] {
        if (m_viewMode == AllRecords)
            CatalogCollectionController::sharedController()->deleteRecord();
        else
            CatalogBrowserController::sharedController()->deleteRecord();
    });
}

void CatalogEditorController::setViewMode(qint32 mode)
{
    if (mode != Browser && mode != AllRecords)
        return;
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    m_modeSwitch->setCurrentIndex(mode == AllRecords ? 1 : 0);
    // The form follows the mode shown; the other way keeps its table.
    if (mode == AllRecords) {
        CatalogCollectionController::sharedController()->refreshCells();
        m_selectionArea->setCurrentIndex(1);
    } else {
        m_selectionArea->setCurrentIndex(0);
    }
    // The category buttons only act in the browser.
    m_toolBarButtons.at(0)->setEnabled(mode == Browser);
    m_toolBarButtons.at(1)->setEnabled(mode == Browser);
    m_toolBarButtons.at(2)->setEnabled(mode == Browser);
}

// --- Sync sheet

void CatalogEditorController::sync()
{
    const OneProject* project = OneModule::openProject();
    const bool connected = project && project->parseInitialized() && project->parseConnected();
    m_syncStatus->setText(Localized(connected ? QStringLiteral("CATALOG_SYNC_READY") : QStringLiteral("CATALOG_SYNC_NO_CLOUD")));
    m_syncStart->setEnabled(connected);
    WindowSheet::attach(m_syncSheet, sheetParent());
    m_syncSheet->open();
}

// The online store may hold the shop already (a push, or the Store tab's copy
// of it): sending the whole shop would make every record there twice. Start
// takes the road that knows what it lacks: Send the Rest of the Shop for what a
// push left, else Create Cloud Store, which reads the online store first and
// fills only an empty one (a filled one it counts, offering Cancel alone).
void CatalogEditorController::startPush()
{
    const OneProject* project = OneModule::openProject();
    WorkspaceLink* window = WorkspaceLink::shared();
    if (!window || !project || !project->parseInitialized() || !project->parseConnected())
        return;
    // A push, or a rest waiting for the edits on their way, sends what it left itself.
    const PushStoreController* push = PushStoreController::existingController();
    if ((push && push->isPushing()) || ParseSDKManager::sharedManager().isPushing()) {
        m_syncStatus->setText(Localized(QStringLiteral("PUSH_STORE_BUSY")));
        return;
    }
    closeSync();
    if (ParseSDKManager::hasRest())
        window->sendRestOfShop();
    else
        window->createCloudStore();
}

void CatalogEditorController::closeSync()
{
    if (m_syncSheet->isVisible())
        m_syncSheet->done(0);
    logLine(QStringLiteral("finished"));
}

// --- Import

void CatalogEditorController::openImporter()
{
    std::optional<QString> path;
    if (m_fileChooser) {
        path = m_fileChooser();
    } else {
        const QString chosen = QFileDialog::getOpenFileName(sheetParent(), Localized(QStringLiteral("CATALOG_IMPORT_CHOOSE")),
                                                            QString(), Localized(QStringLiteral("CATALOG_IMPORT_FILTER")));
        if (!chosen.isEmpty())
            path = chosen;
    }
    if (path)
        openImporterWithFile(*path);
}

void CatalogEditorController::openImporterWithFile(const QString& path)
{
    if (m_importJob)
        m_importJob->cancel = true;
    m_importJob.reset();
    m_importTimer->stop();
    const QString file = QFileInfo(path).fileName();
    m_importButton->setEnabled(false);
    m_importProgress->setValue(0);
    m_importProgress->setVisible(false);
    WindowSheet::attach(m_importSheet, sheetParent());
    const qint64 bytes = QFileInfo(path).size();
    if (!m_currentTable) {
        m_importStatus->setText(Localized(QStringLiteral("CATALOG_IMPORT_NO_TABLE")));
    } else if (bytes > maximumImportBytes) {
        m_importStatus->setText(Localized(QStringLiteral("CATALOG_IMPORT_TOO_LARGE"))
                                    .arg(file)
                                    .arg((bytes + (1 << 20) - 1) >> 20)
                                    .arg(maximumImportBytes >> 20)
                                    .arg(maximumImportRows));
    } else {
        const QVariantMap mapping = importMapping();
        auto job = std::make_shared<ImportJob>();
        job->path = path;
        // Only what an import may take is kept of the file.
        job->importer.setMaximumEntries(maximumImportRows);
        QList<qsizetype> columns;
        for (const QVariant& column : mapping)
            columns.append(column.toLongLong());
        job->importer.setKeptColumns(columns);
        m_importJob = job;
        m_importStatus->setText(
            Localized(QStringLiteral("CATALOG_IMPORT_READING")).arg(file).arg(maximumImportRows).arg(maximumImportBytes >> 20));
        m_importProgress->setVisible(true);
        m_importTimer->start();
        // With no thread stack to be had the system refuses the reader: a
        // refusal with that reason, as memory running out in the read is.
        try {
            std::thread([job, mapping] {
                // What the read throws (memory running out) ends it here, as a
                // refusal: past this thread it would end the program.
                job->failure = BackgroundWork::failureOf([&job, &mapping] {
                    job->importer.initWithContentsOfURL(job->path, [&job](int permille) {
                        job->progress = permille;
                        return !job->cancel.load();
                    });
                    if (!job->cancel && !job->importer.error() && !job->importer.cancelled()) {
                        if (job->importer.hasTooManyEntries())
                            job->tooManyRows = true;
                        else
                            job->records = LocalDBTable::recordsFromRows(job->importer.entries(), mapping);
                        job->fileBytes = LocalDBManager::fileBytesOfRecords(job->records);
                    }
                });
                if (job->failure) {
                    job->importer = CSVImporter();
                    job->records = {};
                }
                MainThread::post([job] {
                    if (CatalogEditorController* editor = existingController())
                        editor->importRead(job);
                });
            }).detach();
        } catch (const std::exception& error) { // std::system_error, or std::bad_alloc for the thread's state
            job->failure = BackgroundWork::failureToStart(error);
            importRead(job);
        }
    }
    m_importSheet->open();
    importsheet::fitToText(m_importSheet);
}

void CatalogEditorController::importRead(const std::shared_ptr<ImportJob>& job)
{
    if (job != m_importJob || job->cancel || !ProjectGeneration::isCurrent(job->generation))
        return;
    m_importTimer->stop();
    m_importProgress->setValue(1000);
    m_importProgress->setVisible(false);
    const CSVImporter& importer = job->importer;
    const QString file = QFileInfo(job->path).fileName();
    QString status;
    bool canImport = false;
    if (job->failure) {
        status = Localized(QStringLiteral("CATALOG_IMPORT_NOT_READ")).arg(file, *job->failure);
    } else if (const std::optional<Error>& error = importer.error()) {
        status = error->description;
    } else if (!m_currentTable) {
        status = Localized(QStringLiteral("CATALOG_IMPORT_NO_TABLE"));
    } else if (importer.numberOfEntries() == 0) {
        status = Localized(QStringLiteral("CATALOG_IMPORT_EMPTY")).arg(file);
    } else if (job->tooManyRows) {
        status = Localized(QStringLiteral("CATALOG_IMPORT_TOO_MANY_ROWS"))
                     .arg(file)
                     .arg(importer.numberOfEntries())
                     .arg(maximumImportRows);
    } else if (const std::optional<QString> refusal = importRefusal(*job)) {
        status = *refusal;
    } else {
        status = Localized(QStringLiteral("CATALOG_IMPORT_SUMMARY"))
                     .arg(file)
                     .arg(importer.numberOfEntries())
                     .arg(m_currentTable->name());
        const QList<qint64> shortLines = importer.linesWithFewerFields(kImportedColumns);
        if (!shortLines.isEmpty()) {
            QStringList numbers;
            for (qsizetype i = 0; i < shortLines.size() && i < 20; ++i)
                numbers << QString::number(shortLines.at(i));
            if (shortLines.size() > 20)
                numbers << QStringLiteral("…");
            status += QStringLiteral("\n\n")
                + Localized(QStringLiteral("CATALOG_IMPORT_SHORT_ROWS")).arg(kImportedColumns).arg(numbers.join(QStringLiteral(", ")));
        }
        canImport = importer.numberOfEntries() > 0;
    }
    m_importStatus->setText(status);
    m_importButton->setEnabled(canImport);
    importsheet::fitToText(m_importSheet);
}

std::optional<QString> CatalogEditorController::importRefusal(const ImportJob& job) const
{
    const QString file = QFileInfo(job.path).fileName();
    const qint64 rows = job.importer.numberOfEntries();
    if (m_currentTable && m_currentTable->numberOfRecords() + rows > LocalDBManager::maximumTableRecords)
        return Localized(QStringLiteral("CATALOG_IMPORT_CATALOG_FULL"))
            .arg(file)
            .arg(rows)
            .arg(m_currentTable->name())
            .arg(m_currentTable->numberOfRecords())
            .arg(LocalDBManager::maximumTableRecords);
    const qint64 bytes = LocalDBManager::sharedManager().fileBytes() + job.fileBytes;
    if (bytes > LocalDBManager::maximumFileBytes)
        return Localized(QStringLiteral("CATALOG_IMPORT_DATABASE_FULL"))
            .arg(file)
            .arg((bytes + (1 << 20) - 1) >> 20)
            .arg(LocalDBManager::maximumFileBytes >> 20);
    return std::nullopt;
}

const CSVImporter* CatalogEditorController::importer() const
{
    return m_importJob && !isReadingImport() ? &m_importJob->importer : nullptr;
}

bool CatalogEditorController::isReadingImport() const
{
    return m_importJob && m_importTimer->isActive();
}

void CatalogEditorController::buttonImport()
{
    // Only a file read whole, within the limits, is imported.
    if (!m_importButton->isEnabled())
        return;
    m_importSheet->done(kImportChosen);
}

void CatalogEditorController::buttonCancelImport()
{
    m_importSheet->done(1);
}

void CatalogEditorController::endImportSheet(int code)
{
    std::shared_ptr<ImportJob> job = std::exchange(m_importJob, nullptr);
    // The rows read and the records made are let go on a worker: freeing a
    // hundred thousand of them would hold the window's thread.
    const auto letGo = qScopeGuard([&job] {
        if (job)
            BackgroundWork::start(QString(), [job = std::move(job)]() mutable { job.reset(); });
    });
    m_importTimer->stop();
    if (job)
        job->cancel = true; // a read still under way stops; its records are never added
    // Anything but Import (Cancel, Escape, the sheet closed) leaves the catalog as it was.
    if (code != kImportChosen || !job || job->failure || job->importer.error() || job->tooManyRows || !m_currentTable
        || !ProjectGeneration::isCurrent(job->generation))
        return;
    // The catalogs may have grown since the file was read.
    if (const std::optional<QString> refusal = importRefusal(*job)) {
        logLine(QStringLiteral("Catalog import refused: %1").arg(*refusal));
        return;
    }
    // A hundred thousand rows take the window's thread a while to file and
    // list: the work goes in slices, the window painting and its timers
    // running between them, the table's room made once before. The table
    // only grows meanwhile, and the views showing it take each slice's rows
    // as inserted ones: none is reset, nor loses its selection, at the end.
    const LocalDBTablePtr table = m_currentTable;
    CatalogBrowserController* browser = CatalogBrowserController::sharedController();
    CatalogCollectionController* collection = CatalogCollectionController::sharedController();
    const CatalogItemList& records = job->records;
    // Another project may come in between two slices: nothing more of this
    // import then touches its tables or saves them.
    const quint64 generation = job->generation;
    // Each step answers whether it is done; one that is not runs again at the next turn.
    QList<std::function<bool()>> steps;
    steps.append([table, &records] {
        table->reserveRecords(records.size());
        return true;
    });
    qsizetype filed = 0;
    steps.append([table, &records, &filed, browser, collection] {
        QElapsedTimer slice;
        slice.start();
        while (filed < records.size() && !slice.hasExpired(importsheet::kSliceMs)) {
            const CatalogItemList part = records.mid(filed, std::min(importsheet::kPart, records.size() - filed));
            if (browser->model()->table() == table)
                browser->model()->addRecords(part);
            else
                table->addRecords(part);
            if (collection->currentTable() == table)
                collection->addCells(part);
            filed += part.size();
        }
        return filed == records.size();
    });
    steps.append([] {
        LocalDBManager::sharedManager().saveInBackground();
        return true;
    });
    // Views that showed another table show this one afresh.
    steps.append([table, collection] {
        if (collection->currentTable() != table) {
            collection->setCurrentTable(table);
            collection->openCatalog();
        }
        return true;
    });
    steps.append([table, browser] {
        if (browser->model()->table() != table) {
            browser->setCurrentTable(table);
            browser->openCatalog();
        }
        return true;
    });
    qsizetype next = 0;
    BackgroundWork::waitUntil(Localized(QStringLiteral("CATALOG_IMPORT_ADDING")), [&] {
        if (!ProjectGeneration::isCurrent(generation))
            return true;
        if (next < steps.size() && steps.at(next)())
            ++next;
        return next == steps.size();
    });
}
