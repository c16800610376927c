#pragma once

#include "BackOffice/CSVImporter.h"
#include "BackOffice/LocalDBTable.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
#include <QDialog>
class QLabel;
class QProgressBar;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QStackedWidget;
class ToolBarButton;

// The catalog editor: the tables of the project's catalog database in a
// pop-up of its tool bar, the browser of the current table (or the list of
// all its records), and the sheets that create a table, import a CSV file
// into the current table and send the online store what it lacks of the shop.
//
// Deletions ask first. "UpdateCatalog" is posted, with the editor as sender,
// once a created table is shown and once a deleted one is gone.
//
// One shared instance for the whole run, main thread only. Its sheets are
// kept for the run too: each opens on the window of the moment, which lets
// them go before it is destroyed.
class CatalogEditorController : public QObject {
public:
    enum ViewMode { Browser = 1, AllRecords = 2 };

    // Asks the question with "Yes, I'm sure" and "No" and answers whether the
    // first was chosen. By default an alert sheet on the main window.
    using Confirmation = std::function<void(const QString& message, std::function<void(bool sure)> answer)>;
    // Picks a CSV file: its path, or nothing when cancelled. By default a file dialog.
    using FileChooser = std::function<std::optional<QString>()>;

    static CatalogEditorController* sharedController();
    // The editor when it has been made; never makes it.
    static CatalogEditorController* existingController();

    QWidget* catalogView() const { return m_catalogView; }
    QWidget* noCatalogView() const { return m_noCatalogView; }

    void restart();
    void fillCatalogs();
    void fillTables();
    void selectTableAtIndex(qint32 index);
    void openCatalog(const QString& name);
    void changeCatalog();

    void newCatalog();
    void buttonCreateCatalog();
    void buttonCancelCreateCatalog();
    void deleteCatalog();

    void buttonNewCategory();
    void buttonNewRecord();
    void buttonDeleteCategory();
    void buttonDeleteRecord();

    qint32 viewMode() const { return m_viewMode; }
    void setViewMode(qint32 mode);

    // The sync sheet: Start hands over to Store > Send the Rest of the Shop
    // when a push left records unsent or incomplete, else to Store > Create
    // Cloud Store, whose sheet fills only an empty online store; while
    // another sending of the shop runs or waits, the sheet says so and
    // starts nothing.
    void sync();
    void startPush();
    void closeSync();

    // Asks for a file, then opens the import sheet on it. The file is read
    // and its records made by a worker thread while the sheet shows the
    // progress; Cancel stops it and leaves the catalog as it was. A file
    // past the limits below is refused in the sheet before it is read.
    void openImporter();
    void openImporterWithFile(const QString& path);
    void buttonImport();
    void buttonCancelImport();
    // The file read, once the reading is over; null while it runs.
    const CSVImporter* importer() const;
    bool isReadingImport() const;
    QProgressBar* importProgress() const { return m_importProgress; }

    // What one import may add: more would make a catalog file too large to
    // open again in reasonable time and memory (100,000 short rows make a
    // 110 MB database that takes about 6 s to read back; a million, over a minute).
    static constexpr qint64 maximumImportBytes = 64ll << 20;
    static constexpr qint64 maximumImportRows = 100000;

    LocalDBTablePtr currentTable() const { return m_currentTable; }
    void setCurrentTable(const LocalDBTablePtr& table) { m_currentTable = table; }

    QComboBox* catalogPopUp() const { return m_catalogPopUp; }
    QComboBox* typePopUp() const { return m_typePopUp; }
    QLineEdit* nameField() const { return m_nameField; }
    QPushButton* createButton() const { return m_createButton; }
    QDialog* createSheet() const { return m_createSheet; }
    QDialog* importSheet() const { return m_importSheet; }
    QLabel* importStatus() const { return m_importStatus; }
    QPushButton* importButton() const { return m_importButton; }
    QDialog* syncSheet() const { return m_syncSheet; }
    QLabel* syncStatus() const { return m_syncStatus; }
    QPushButton* syncStartButton() const { return m_syncStart; }
    QPushButton* syncCloseButton() const { return m_syncClose; }

    void setConfirmation(Confirmation confirmation) { m_confirmation = std::move(confirmation); }
    void setFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }

    // The mapping of record keys to the CSV columns they are read from.
    static QVariantMap importMapping();

private:
    struct ImportJob;
    void importRead(const std::shared_ptr<ImportJob>& job);
    // Why the rows read cannot join the catalog (it or the file would grow
    // past what a project may hold), or nothing.
    std::optional<QString> importRefusal(const ImportJob& job) const;

    CatalogEditorController();
    void makeViews();
    void makeSheets();
    void confirm(const QString& message, std::function<void()> then);
    void endCreateSheet(int code);
    void endImportSheet(int code);
    void showTableEverywhere();
    QWidget* sheetParent() const;

    QPointer<QWidget> m_catalogView;
    QPointer<QWidget> m_noCatalogView;
    QComboBox* m_catalogPopUp = nullptr;
    QStackedWidget* m_selectionArea = nullptr;
    QComboBox* m_modeSwitch = nullptr;
    QList<ToolBarButton*> m_toolBarButtons;
    QPointer<QDialog> m_createSheet;
    QLineEdit* m_nameField = nullptr;
    QPushButton* m_createButton = nullptr;
    QComboBox* m_typePopUp = nullptr;
    QPointer<QDialog> m_importSheet;
    QLabel* m_importStatus = nullptr;
    QPushButton* m_importButton = nullptr;
    QProgressBar* m_importProgress = nullptr;
    QTimer* m_importTimer = nullptr;
    QPointer<QDialog> m_syncSheet;
    QLabel* m_syncStatus = nullptr;
    QPushButton* m_syncStart = nullptr;
    QPushButton* m_syncClose = nullptr;

    LocalDBTablePtr m_currentTable;
    qint32 m_viewMode = Browser;
    std::shared_ptr<ImportJob> m_importJob;
    Confirmation m_confirmation;
    FileChooser m_fileChooser;
};
