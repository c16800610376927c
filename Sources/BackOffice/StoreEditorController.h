#pragma once

#include "Platform/Error.h"
#include "Store/StoreCategory.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

class QComboBox;
#include <QDialog>
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QVBoxLayout;
class QWidget;
class ToolBarButton;

// The Store tab: the back office of the project's shop. It shows either a
// placeholder saying why no shop can be edited, or the editor: categories or
// products, a category filter for the products, four tool bar buttons and a
// picture telling whether the project's cloud shop is set up, and beside them
// the list of the chosen kind from the chosen shop (the project's own
// "Store.xml", or the cloud shop).
class StoreEditorController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* separatorTitle = "--------------------------";

    // The one store editor, made on first use and kept for the whole run.
    static StoreEditorController* sharedController();

    QWidget* storeView();
    QWidget* noStoreView();

    // The placeholder's message and whether its buttons show.
    void setNoStore();
    void setNoCloudStore();
    void setCloudStoreNotConnected();

    // Edits the cloud shop when the project's cloud back end is initialised,
    // the local shop otherwise, and rebuilds the editor.
    void openStore();
    // true: the project's own shop; false: the cloud shop. The choice of the
    // own shop holds for the open project: the tab shows it again each time
    // it is selected, instead of the placeholder.
    void switchToLocalStore(bool local);
    bool localShopChosen() const;
    void reset() {}
    void restart();
    // The cloud shop was read wholly empty while the project's own shop holds
    // records: the tab shows the project's lists, with a line saying so and
    // a button for Store > Create Cloud Store, instead of empty cloud lists
    // where a first record would have the copy replace the project's shop.
    // Choosing the tab again reads the cloud shop again.
    void showOwnShopOverEmptyOnlineStore();
    // A push ended, however far it got: the project's shop shown over an
    // online store read empty is shown no longer, as that store may now hold
    // part of it; the tab reads the online store again and shows what it holds.
    void pushEnded();
    // The shop was read again in place of what memory held: the forms let go
    // of the objects it replaced, their edits with them (the user chose the
    // file over them), and the lists show the file's.
    void shopReplaced();
    // Writes the shop when the hosted local list's form holds edits; the
    // hosted cloud list sends them to the cloud shop.
    void saveIfNeeded();
    void fillCategoryFilter(const QList<StoreCategoryPtr>& categories);

    // A cloud call was answered: a server that cannot be reached takes the
    // tick off the cloud picture until a later call gets through.
    void cloudCallAnswered(const std::optional<Error>& error);
    bool cloudReachable() const { return m_cloudReachable; }

    // The cloud lists' form edits on their way. Quit, close and another
    // project wait for their answers (an answer that came later would be
    // mirrored into the next project's shop). A refusal stops them once
    // (false), so the alert is read while the edit is still on screen; the
    // next attempt goes on whatever the answer.
    void cloudEditSent();
    void cloudEditAnswered(bool saved);
    void afterCloudEdits(std::function<void(bool proceed)> then);
    bool cloudEditsPending() const { return m_cloudEditsInFlight > 0; }

    // Which showing of the cloud lists an answer was asked for: the number
    // moves whenever the tab shows its lists anew or another tab is chosen,
    // and is 0 while the tab shows the project's own shop. An answer of the
    // cloud applies only while it has not moved.
    quint64 cloudListsShown() const { return m_source == 1 && m_onTab ? m_shown : 0; }
    bool stillShowsCloudLists(quint64 shown) const { return shown != 0 && shown == cloudListsShown(); }
    void listsLeft()
    {
        ++m_shown;
        m_onTab = false;
    }

    // 0 the project's own shop, 1 the cloud shop.
    int source() const { return m_source; }
    bool editsCloudStore() const { return m_source == 1; }
    // 0 categories, 1 products.
    int type() const { return m_type; }
    const QList<StoreCategoryPtr>& filterCategories() const { return m_filterCategories; }
    QWidget* currentContentView() const { return m_currentContentView; }

    // Actions of the controls.
    void changeType();
    void changeCategoryFilter();
    void iconNewCategory();
    void buttonCreateNewCategory();
    void buttonCancelNewCategory();
    void buttonDeleteCategory();
    void iconNewRecord();
    void buttonDeleteRecord();
    void goCreateCloudStore();
    void editLocalStore();

    QLabel* messageLabel();
    QPushButton* noStoreButton();
    QPushButton* editLocalStoreButton();
    QTabBar* oTypeSegmentedControl() const { return m_oTypeSegmentedControl; }
    QComboBox* oFilterCategoriesPopup() const { return m_oFilterCategoriesPopup; }
    ToolBarButton* barButtonNewCategory() const { return m_barButtonNewCategory; }
    ToolBarButton* barButtonDeleteCategory() const { return m_barButtonDeleteCategory; }
    ToolBarButton* barButtonNewRecord() const { return m_barButtonNewRecord; }
    ToolBarButton* barButtonDeleteRecord() const { return m_barButtonDeleteRecord; }
    QLabel* oImageViewParse() const { return m_oImageViewParse; }
    // Shown over the project's own lists while the project has an online store.
    QLabel* localListsNote() const { return m_localListsNote; }
    // Beside that note while the online store is empty: Store > Create Cloud Store.
    QPushButton* pushOwnShopButton() const { return m_pushOwnShopButton; }
    QDialog* oNewCategoryPanel() const { return m_oNewCategoryPanel; }
    QLineEdit* oNewCategoryName() const { return m_oNewCategoryName; }

private:
    StoreEditorController();
    void makeViews();
    void loadStoreEditor();
    void setMessage(const char* key, bool withButton);
    void showCloudPicture();
    void showEmptyOnlineStoreNote();
    void changeSource();
    void openCloudList();
    void removePreviousController();
    void hostCurrentList();
    void refreshToolBar();
    void newCategoryPanelEnded(int code);
    void confirmDeletion(const QString& question, const std::function<void()>& deletion);
    QWidget* listView(int source, int type) const;

    QPointer<QWidget> m_storeView;
    QPointer<QWidget> m_noStoreView;
    QLabel* m_message = nullptr;
    QPushButton* m_button = nullptr;
    QPushButton* m_editLocalButton = nullptr;

    QTabBar* m_oTypeSegmentedControl = nullptr;
    QComboBox* m_oFilterCategoriesPopup = nullptr;
    ToolBarButton* m_barButtonNewCategory = nullptr;
    ToolBarButton* m_barButtonDeleteCategory = nullptr;
    ToolBarButton* m_barButtonNewRecord = nullptr;
    ToolBarButton* m_barButtonDeleteRecord = nullptr;
    QLabel* m_oImageViewParse = nullptr;
    QLabel* m_localListsNote = nullptr;
    QPushButton* m_pushOwnShopButton = nullptr;
    QWidget* m_oSelectView = nullptr;
    QVBoxLayout* m_selectLayout = nullptr;
    QPointer<QDialog> m_oNewCategoryPanel;
    QLineEdit* m_oNewCategoryName = nullptr;

    int m_source = 0;
    int m_type = 0;
    quint64 m_shown = 1;
    bool m_onTab = false;
    QList<StoreCategoryPtr> m_filterCategories;
    QPointer<QWidget> m_currentContentView;
    QPointer<QObject> m_localShopChosenFor;
    bool m_cloud = false;
    bool m_cloudReachable = true;
    int m_cloudEditsInFlight = 0;
    bool m_cloudEditRefused = false;
    bool m_refusalStoppedOnce = false;
    QList<std::function<void(bool)>> m_afterCloudEdits;
};
