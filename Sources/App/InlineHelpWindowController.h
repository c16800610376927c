#pragma once

#include <QUrl>
#include <QWidget>

class QCheckBox;
class QPushButton;
class WebView;

// The tutorial: a menu column and a content pane of local help pages
// (Resources/InlineHelp/<LANGUAGE_CODE>/…), a check box "don't show at
// launch" and a close button that goes on with the launch.
//
// The window is made once and reused; closing it from the title bar only
// hides it. Main thread only.
class InlineHelpWindowController : public QWidget {
    Q_OBJECT
public:
    static InlineHelpWindowController* sharedController();
    // Whether the shared window exists and is on screen (without making it).
    static bool isShown();

    // Ticks the box from "DisplayTutorial240", loads "Menu.html" and
    // "Welcome.html", shows the window.
    void displayTutorial();
    // Stores the box under "DisplayTutorial240", closes, goes on with the launch.
    void buttonClose();

    // The help file of the current language: resources / "InlineHelp" /
    // LANGUAGE_CODE (none when empty) / name. Empty for a name that is not
    // one file name.
    static QString pathWithFilename(const QString& fileName);

    // The menu column's navigation decision: a clicked link opens the help
    // page of the same file name in the content pane and the menu stays; any
    // other navigation of the main frame loads; other frames load nothing.
    bool decidePolicyForNavigation(const QUrl& url, int navigationType, bool isMainFrame);

    WebView* menuWebView() const { return oMenuWebView; }
    WebView* contentWebView() const { return oContentWebView; }
    QCheckBox* checkBox() const { return oCheckBox; }
    QPushButton* closeButton() const { return m_closeButton; }

private:
    InlineHelpWindowController();

    WebView* oMenuWebView = nullptr;
    WebView* oContentWebView = nullptr;
    QCheckBox* oCheckBox = nullptr;
    QPushButton* m_closeButton = nullptr;
};
