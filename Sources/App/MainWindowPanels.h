#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The sheets the main window runs over its window: open and save panels, the
// question about unsaved changes and alerts. Each answers once, through its
// callback, on the main thread. Tests put scripted panels in their place.
class MainWindowPanels {
public:
    enum class SaveChanges { Save, Discard, Cancel };
    enum class NotSaved { TryAgain, GoOn, Cancel };

    virtual ~MainWindowPanels() = default;

    // A place for a new project: the path chosen, without the ".bundle"
    // extension, or nothing when cancelled.
    virtual void runSavePanel(QWidget* window, const QString& message, const QString& prompt,
                              std::function<void(std::optional<QString> path)> done) = 0;
    // Whether to replace what is at bundlePath (the bundle a save would write).
    virtual void confirmReplace(QWidget* window, const QString& bundlePath, std::function<void(bool replace)> done) = 0;
    // A project bundle to open: its path as chosen, or nothing when cancelled.
    virtual void runOpenPanel(QWidget* window, std::function<void(std::optional<QString> path)> done) = 0;
    // Save, Discard or Cancel for the unsaved changes of the named project.
    virtual void askToSaveChanges(QWidget* window, const QString& projectName,
                                  std::function<void(SaveChanges choice)> done) = 0;
    // Edits that could not be saved: try again (a button for each way,
    // whose text says how; done hears which, 0 the first, the first the
    // default), go on without them (the next button's text says where) or
    // Cancel, which answers Escape.
    virtual void askAboutNotSaved(QWidget* window, const QString& message, const QString& informativeText,
                                  const QStringList& againButtons, const QString& goOnButton,
                                  std::function<void(NotSaved choice, int again)> done) = 0;
    // A message with an informative text and one "OK" button.
    virtual void showAlert(QWidget* window, const QString& message, const QString& informativeText,
                           std::function<void()> done) = 0;
    // The open alert of that message, if any, says this informative text
    // instead: a failure said again replaces the reason in place.
    virtual void replaceAlertText(QWidget* window, const QString& message, const QString& informativeText) = 0;
    // A question with two buttons, the default one answering Return; done
    // gets the number of the button clicked (0 the first, 1 the second).
    virtual void askQuestion(QWidget* window, const QString& message, const QString& informativeText,
                             const QString& firstButton, const QString& secondButton, int defaultButton,
                             std::function<void(int button)> done) = 0;
    // A question with a button for each text (0 the first), the default one
    // answering Return, Escape and the box's closing.
    virtual void askChoice(QWidget* window, const QString& message, const QString& informativeText,
                           const QStringList& buttons, int defaultButton, std::function<void(int button)> done) = 0;
    // The alerts and questions open over the window close, answered as
    // Escape answers them: the project they are about was left.
    virtual void closeAlerts(QWidget* window) = 0;

    // The application's own: file dialogs and message boxes, window-modal
    // (application-modal while the window is hidden). Their texts are plain:
    // a file name never reads as markup.
    static std::unique_ptr<MainWindowPanels> platformPanels();
};
