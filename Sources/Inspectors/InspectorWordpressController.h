#pragma once

#include <QObject>
#include <QPointer>

class ModuleWordpress;
class OneModule;
class QComboBox;
class QLineEdit;
class View;

// What a WordPress module shows and where from: a source pop-up (1 nothing,
// 2 a site's posts, 3 one post) over the panel of the chosen source. The site
// panel edits address, login and password and chooses a category of the
// site; the post panel edits the same account and the post's id. Every change
// goes into the module, which fetches again.
//
// The categories pop-up follows "WPCategoriesReceived" of any module: it is
// refilled from the edited module's list and its category chosen again.
class InspectorWordpressController : public QObject {
public:
    InspectorWordpressController();
    ~InspectorWordpressController() override;

    static InspectorWordpressController* sharedController();

    QWidget* view() const;
    QComboBox* sourcePopup() const { return m_oSourcePopup; }
    // The panel shown under the pop-up, or none.
    QWidget* contentView() const;
    View* wordpressView() const { return m_oWordpressView; }
    View* wordpressPostView() const { return m_oWordpressPostView; }
    QLineEdit* wordpressURL() const { return m_oWordpressURL; }
    QLineEdit* wordpressLogin() const { return m_oWordpressLogin; }
    QLineEdit* wordpressPassword() const { return m_oWordpressPassword; }
    QComboBox* wordpressCategories() const { return m_oWordpressCategories; }
    QLineEdit* wordpressPostURL() const { return m_oWordpressPostURL; }
    QLineEdit* wordpressPostLogin() const { return m_oWordpressPostLogin; }
    QLineEdit* wordpressPostPassword() const { return m_oWordpressPostPassword; }
    QLineEdit* wordpressPostPostID() const { return m_oWordpressPostPostID; }

    ModuleWordpress* currentItem() const;
    // Keeps the module (none when it is no WordPress module) and shows its
    // source: 0 counts as 1.
    void setItem(OneModule* module);
    // Shows the source's panel; 2 and 3 are recorded in the module, which
    // fetches again. 1 only hides the panel.
    void setSource(qint32 source);

    // The controls' actions.
    void changeSource();
    // The account of the site panel, or of the post panel, as typed.
    void changeWordpressURL();
    void changeWordpressPostAccount();
    void changeWordpressCategory();
    void changeWordpressPostID();

    void wpCategoriesReceived();
    void fillWordpressCategories();
    // The feed address of the first category of that id; none without one.
    QString categoryURL(qint32 categoryID) const;

private:
    void storeAccount(QLineEdit* url, QLineEdit* login, QLineEdit* password);
    void showPanel(View* panel);

    QPointer<View> m_view;
    QComboBox* m_oSourcePopup = nullptr;
    View* m_oContentView = nullptr;
    View* m_oWordpressView = nullptr;
    QLineEdit* m_oWordpressURL = nullptr;
    QLineEdit* m_oWordpressLogin = nullptr;
    QLineEdit* m_oWordpressPassword = nullptr;
    QComboBox* m_oWordpressCategories = nullptr;
    View* m_oWordpressPostView = nullptr;
    QLineEdit* m_oWordpressPostURL = nullptr;
    QLineEdit* m_oWordpressPostLogin = nullptr;
    QLineEdit* m_oWordpressPostPassword = nullptr;
    QLineEdit* m_oWordpressPostPostID = nullptr;
    View* m_contentView = nullptr;
    QPointer<ModuleWordpress> m_currentItem;
};
