#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QPushButton;
class QWidget;

// The store tab's pages: the store editor, and the placeholder shown in its
// place while the project has no shop to edit, with a message and, when the
// shop can be made, a button that makes it.
//
// The editor's own page is still an empty page; the placeholder is complete.
class StoreEditorController : public QObject {
public:
    // The one store editor, made on first use and kept for the whole run.
    static StoreEditorController* sharedController();

    QWidget* storeView();
    QWidget* noStoreView();
    QLabel* messageLabel();
    QPushButton* noStoreButton();

    // The placeholder's message and whether its button shows.
    void setNoStore();
    void setNoCloudStore();
    void setCloudStoreNotConnected();

    // Edits the cloud shop when the project's cloud back end is initialised,
    // the local shop otherwise.
    void openStore();
    bool editsCloudStore() const { return m_cloudStore; }

private:
    StoreEditorController() = default;
    void makeViews();
    void setMessage(const char* key, bool withButton);

    QPointer<QWidget> m_storeView;
    QPointer<QWidget> m_noStoreView;
    QLabel* m_message = nullptr;
    QPushButton* m_button = nullptr;
    bool m_cloudStore = false;
};
