#pragma once

#include "Platform/SftpConnection.h"
#include "Publish/CustomAppStoreImages.h"
#include "WebServices/OrvalisWebAPI.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>

class AppStoreLanguageCellView;
class ProgressOverlay;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QTabBar;
class QTableWidget;
class QWidget;

// The app-store listing tab: what the maker's service publishes in the app
// stores for the app's current version. Per language a description, what's
// new, keywords, support and marketing addresses, and five screenshots for
// each device type, which are fetched into the project's Screenshots folder
// and replaced by dropping a PNG of the type's size (uploaded by SFTP).
//
// It shows one of three views: the app is not on the service yet, the
// sign-in, or the listing. It keeps its lists and form between visits; the
// token of its sign-in stays with the main window for the whole run.
//
// The page talks to the web API with a client of its own and shares the
// publishing session (account, token, apps, the app's record) with the
// publishing wizards.
class AppStoreProductController : public QObject,
                                  public CustomAppStoreImagesDataSource,
                                  public CustomAppStoreImagesDelegate {
    Q_OBJECT
public:
    enum class Page { NotOnServer, Listing, SignIn };

    // A modal message box: message, informative text, one button.
    using AlertPresenter = CustomAppStoreImages::AlertPresenter;

    // The one listing page of the application, made on first use and kept for
    // the whole run. Tests make pages of their own.
    static AppStoreProductController* sharedController();
    explicit AppStoreProductController(QObject* parent = nullptr);
    ~AppStoreProductController() override;

    QWidget* view() const;
    // Shows the view the open project and the sign-in call for.
    void loginIfNeeded();
    Page page() const { return m_page; }
    QWidget* currentView() const { return m_currentView; }

    void switchToNotStoreView();
    void switchToNotLoggedView();
    void switchToLoggedView();

    // The layout's actions.
    void buttonConnect();
    void updateLanguage();
    void createNewLanguage();
    void deleteLanguage();

    // "An error occured" with the detail, modal.
    void updateErrorMessage(const QString& detail);
    // How modal alerts are shown; a message box by default (tests record them).
    void setAlertPresenter(AlertPresenter presenter);
    // The question of a first connection to the screenshot server; a dialog by default.
    void setHostKeyPrompt(SftpConnection::HostKeyPrompt prompt) { m_hostKeyPrompt = std::move(prompt); }

    // The form as sent to the service: all five texts, empty ones as "".
    QVariantMap dictionaryFromForm() const;
    bool languagesContainsIDLanguage(int idLanguage) const;
    // Picks the pop-up's item of that language.
    void selectLanguage(int idLanguage);

    const QVariantList& languages() const { return m_languages; }
    const QVariantList& availableLanguages() const { return m_availableLanguages; }
    const QVariantMap& currentLanguage() const { return m_currentLanguage; }
    qint32 id_app() const { return m_idApp; }
    qint32 id_version() const { return m_idVersion; }
    qint32 id_language() const { return m_idLanguage; }
    qint32 id_version_language() const { return m_idVersionLanguage; }
    const QList<QPointer<AppStoreLanguageCellView>>& cellViews() const { return m_cellViews; }
    // The status of the overlay shown, or a null text.
    QString overlayStatus() const;

    QWidget* oNoStoreView() const { return m_oNoStoreView; }
    QLabel* oNoStoreLabel() const { return m_oNoStoreLabel; }
    QWidget* oLoginView() const { return m_oLoginView; }
    QLineEdit* oLoginTextField() const { return m_oLoginTextField; }
    QLineEdit* oPasswordTextField() const { return m_oPasswordTextField; }
    QLabel* keychainNote() const { return m_keychainNote; }
    QProgressBar* oConnectProgress() const { return m_oConnectProgress; }
    QPushButton* connectButton() const { return m_connectButton; }
    QWidget* oMainView() const { return m_oMainView; }
    QTableWidget* oLanguagesTableView() const { return m_oLanguagesTableView; }
    QComboBox* oLanguageButton() const { return m_oLanguageButton; }
    QLineEdit* oVersionKeywords() const { return m_oVersionKeywords; }
    QLineEdit* oVersionSupportURL() const { return m_oVersionSupportURL; }
    QLineEdit* oVersionMarketingURL() const { return m_oVersionMarketingURL; }
    QPlainTextEdit* oVersionDescription() const { return m_oVersionDescription; }
    QPlainTextEdit* oVersionWhatsNew() const { return m_oVersionWhatsNew; }
    QPushButton* saveButton() const { return m_saveButton; }
    // Under each text of the form, what is wrong with it (hidden while it is fine).
    QLabel* limitNote(const QString& key) const { return m_limitNotes.value(key); }
    // Beside Save: the last save's outcome.
    QLabel* saveStatus() const { return m_saveStatus; }
    // Marks every text past its limit and keeps Save and Add off while one is;
    // answers whether the form may be sent.
    bool checkLimits();
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }

    // --- Screenshots

    // The selected segment: device type segment + 1.
    void changeSegmentDevice(int segment);
    qint32 currentDeviceType() const { return m_currentDeviceType; }
    qint32 currentWidth() const { return m_currentWidth; }
    qint32 currentHeight() const { return m_currentHeight; }
    // The five slots of a device type from 1 to 5: a file name, or an invalid
    // value for an empty slot.
    QVariantList screenshotsOfType(int deviceType) const;
    const QStringList& screenshotsToDownload() const { return m_screenshotsToDownload; }
    QTabBar* oSegmentDevices() const { return m_oSegmentDevices; }
    CustomAppStoreImages* oImagesView() const { return m_oImagesView; }
    QScrollArea* oImagesScrollView() const { return m_oImagesScrollView; }
    QLabel* oScreenshotsNote() const { return m_oScreenshotsNote; }

    // Fetches the shown language's screenshots into the project, one at a time.
    void downloadScreenshots();

    Image imageAtIndex(int index) override;
    void sizeDoesNotMatch(CustomAppStoreImages* view) override;
    void dropImagePath(const QString& path, int index) override;
    void deleteImageAtIndex(int index) override;

    // The screenshot size of a device type from 1 to 6.
    static QSize screenshotSize(int deviceType);
    // Whether a screenshot name from the service may name a file of ours.
    static bool isScreenshotName(const QString& name);

protected:
    // Keeps the slots as wide as their pane.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void awakeFromNib();
    QWidget* makeNoStoreView();
    QWidget* makeLoginView();
    QWidget* makeMainView();
    QWidget* makeScreenshotsPane();
    void showView(QWidget* view, Page page);
    void showOverlay(const QString& status);
    void dismissOverlay();
    void alert(const QString& message, const QString& informativeText, const QString& button);

    void downloadApps();
    void loginSuccesfull();
    void getAppInfos();
    // The version's languages, then the service's, then the rebuild. A failed
    // version list keeps the lists; rebuildOnFailure still rebuilds the page.
    void reloadLanguages(bool rebuildOnFailure);
    void updateUI();
    void tableViewSelectionDidChange();
    void selectLanguageAtIndex(int row);
    void fillUIWithLanguage(const QVariantMap& record);
    int selectedRow() const;

    void resetScreenshots();
    // Why the slots take no picture now (empty: they do): no language
    // record loaded yet, or no upload folder in it.
    QString screenshotsRefusal() const;
    // The slots take drops or refuse them and say why.
    void updateScreenshotSlots();
    void downloadNextScreenshots();
    void downloadScreenshotsReceived();
    void downloadScreenshotsFailed();
    // One screenshot's way to the server, from the drop to the record update.
    struct Upload {
        QString localPath;
        int deviceType = 0;
        QString savePath;
    };
    void connectionToSFTP(const Upload& upload);
    void createImagesDirectory(const Upload& upload);
    void createDevicesDirectory(const Upload& upload);
    void uploadFile(const Upload& upload);
    void connectionFailed(const Error& error);
    void uploadFailed(const Error& error);
    void updateCurrentLanguageScreenshots();
    QVariantList* slotsOfType(int deviceType);

    OrvalisWebAPI m_orvalisWebAPI;
    AlertPresenter m_alertPresenter;
    SftpConnection::HostKeyPrompt m_hostKeyPrompt;
    Page m_page = Page::NotOnServer;

    QVariantList m_languages;
    QVariantList m_availableLanguages;
    QVariantMap m_currentLanguage;
    qint32 m_idApp = 0;
    qint32 m_idVersion = 0;
    qint32 m_idLanguage = 0;
    qint32 m_idVersionLanguage = 0;
    qint32 m_idLanguageToSelect = -1;
    // Answers of an earlier language load are dropped: the last click wins.
    quint64 m_languageLoad = 0;
    QList<QPointer<AppStoreLanguageCellView>> m_cellViews;

    std::array<QVariantList, 5> m_screenshots;
    QStringList m_screenshotsToDownload;
    quint64 m_downloadRun = 0;
    quint64 m_downloadHandle = 0;
    qint32 m_currentDeviceType = 1;
    qint32 m_currentWidth = 640;
    qint32 m_currentHeight = 960;
    std::unique_ptr<SftpConnection> m_connection;

    QPointer<ProgressOverlay> m_overlay;
    QPointer<QWidget> m_view;
    QStackedLayout* m_views = nullptr;
    QWidget* m_currentView = nullptr;
    QWidget* m_oNoStoreView = nullptr;
    QLabel* m_oNoStoreLabel = nullptr;
    QWidget* m_oLoginView = nullptr;
    QLineEdit* m_oLoginTextField = nullptr;
    QLineEdit* m_oPasswordTextField = nullptr;
    QLabel* m_keychainNote = nullptr;
    QProgressBar* m_oConnectProgress = nullptr;
    QPushButton* m_connectButton = nullptr;
    QWidget* m_oMainView = nullptr;
    QTableWidget* m_oLanguagesTableView = nullptr;
    QComboBox* m_oLanguageButton = nullptr;
    QScrollArea* m_oScrollView = nullptr;
    QWidget* m_oContentScrollView = nullptr;
    QLineEdit* m_oVersionKeywords = nullptr;
    QLineEdit* m_oVersionSupportURL = nullptr;
    QLineEdit* m_oVersionMarketingURL = nullptr;
    QPlainTextEdit* m_oVersionDescription = nullptr;
    QPlainTextEdit* m_oVersionWhatsNew = nullptr;
    QPushButton* m_saveButton = nullptr;
    QLabel* m_saveStatus = nullptr;
    QMap<QString, QLabel*> m_limitNotes;
    QMap<QString, QWidget*> m_limitFields;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QTabBar* m_oSegmentDevices = nullptr;
    QScrollArea* m_oImagesScrollView = nullptr;
    CustomAppStoreImages* m_oImagesView = nullptr;
    QLabel* m_oScreenshotsNote = nullptr;
};
