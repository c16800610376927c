/*
 * Carries out the main window's sheets with Qt file dialogs and message boxes. Each method builds
 * a dialog that deletes itself when closed and connects its finished signal to a lambda. That
 * lambda turns the clicked button or the selection into the callback's answer. The dialog is then
 * opened without waiting. The two panels share one remembered folder, and the message boxes share
 * messageBox and present, which choose window-modal or application-modal by whether the window is
 * visible.
 */
#include "App/MainWindowPanels.h"

#include "Platform/Localized.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLabel>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace {

// Drops only a trailing ".bundle": "Docs/Shop.bundle" loses its 7 characters and becomes
// "Docs/Shop"; any other path comes back unchanged.
QString withoutBundleExtension(QString path)
{
    if (path.endsWith(QLatin1String(".bundle")))
        path.chop(7);
    return path;
}

// Where the project panels open: the folder of the last project chosen in one
// during this run, else the user's documents (not the folder the program was
// started from).
QString& lastPanelFolder()
{
    static QString folder;
    return folder;
}

// Falls back in turn: the remembered folder while it is still a folder, then the documents
// location if Qt reports one that exists, then the home folder.
QString panelFolder()
{
    if (!lastPanelFolder().isEmpty() && QFileInfo(lastPanelFolder()).isDir())
        return lastPanelFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberPanelChoice(const QString& chosen)
{
    // Keeps the folder that holds the choice, not the choice itself: choosing "Docs/Shop" makes
    // later panels open in "Docs".
    lastPanelFolder() = QFileInfo(chosen).absolutePath();
}

// A message box over the window, or over the application while the window is
// hidden (at start-up, before a project is open). Every text is plain.
QMessageBox* messageBox(QWidget* window, QMessageBox::Icon icon, const QString& message, const QString& informativeText)
{
    // A hidden window is given no box over it, so the box stands on its own instead of over an
    // invisible window.
    const bool shown = window && window->isVisible();
    auto* box = new QMessageBox(shown ? window : nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(icon);
    box->setTextFormat(Qt::PlainText);
    box->setText(message);
    box->setInformativeText(informativeText);
    // The informative label is found by its object name inside QMessageBox; when found it is made
    // plain too, so a path with markup characters shows as typed.
    if (auto* informative = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    box->setWindowModality(shown ? Qt::WindowModal : Qt::ApplicationModal);
    return box;
}

// open() makes any dialog window-modal, which over no window blocks nothing.
void present(QMessageBox* box)
{
    // A box without a parent is shown with show(), which keeps the application modality that
    // messageBox set.
    if (box->parentWidget())
        box->open();
    else
        box->show();
}

class PlatformPanels : public MainWindowPanels {
public:
    void runSavePanel(QWidget* window, const QString& message, const QString& prompt,
                      std::function<void(std::optional<QString>)> done) override
    {
        auto* panel = new QFileDialog(window, message);
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setAcceptMode(QFileDialog::AcceptSave);
        panel->setFileMode(QFileDialog::AnyFile);
        panel->setLabelText(QFileDialog::Accept, prompt);
        // The name typed is not what is written ("….bundle" is): the main
        // window asks about the bundle itself.
        panel->setOption(QFileDialog::DontConfirmOverwrite);
        panel->setOption(QFileDialog::DontUseNativeDialog);
        panel->setWindowModality(Qt::WindowModal);
        panel->setDirectory(panelFolder());
        // Both a cancel and an accept with no selection answer nullopt. An accepted name is
        // remembered for the next panel and reaches done without ".bundle", whether or not the
        // user typed it.
        QObject::connect(panel, &QFileDialog::finished, panel, [panel, done](int result) {
            const QStringList chosen = panel->selectedFiles();
            if (result == QDialog::Accepted && !chosen.isEmpty()) {
                rememberPanelChoice(chosen.first());
                done(withoutBundleExtension(chosen.first()));
            } else {
                done(std::nullopt);
            }
        });
        panel->open();
    }

    void runOpenPanel(QWidget* window, std::function<void(std::optional<QString>)> done) override
    {
        // A bundle is a folder here: the panel chooses one folder and the
        // main window checks that it is a project.
        auto* panel = new QFileDialog(window, Localized(QStringLiteral("OPEN_PANEL_TITLE")));
        panel->setAttribute(Qt::WA_DeleteOnClose);
        // Directory mode makes the answer a folder rather than a file.
        panel->setFileMode(QFileDialog::Directory);
        panel->setOption(QFileDialog::DontUseNativeDialog);
        panel->setNameFilter(QStringLiteral("*.bundle"));
        panel->setLabelText(QFileDialog::Accept, Localized(QStringLiteral("OPEN_PANEL_OPEN")));
        panel->setWindowModality(Qt::WindowModal);
        panel->setDirectory(panelFolder());
        // A bundle is a document to the user: going into one (a double click,
        // Return) opens it instead of showing its insides.
        auto entered = std::make_shared<QString>();
        // Both lambdas share the entered path: it is set here and replaces the selection in
        // finished. Only the first bundle entered counts, and other folders are browsed normally.
        // Example: entering "Docs/Shop.bundle/" stores "Docs/Shop.bundle", because cleanPath drops
        // the slash, and then ends the panel as accepted.
        QObject::connect(panel, &QFileDialog::directoryEntered, panel, [panel, entered](const QString& folder) {
            if (!folder.endsWith(QLatin1String(".bundle")) || !entered->isEmpty())
                return;
            *entered = QDir::cleanPath(folder);
            static_cast<QDialog*>(panel)->done(QDialog::Accepted);
        });
        QObject::connect(panel, &QFileDialog::finished, panel, [panel, entered, done](int result) {
            // An entered bundle wins over the selection; otherwise the selected folder is answered
            // as chosen, with its ".bundle" kept.
            const QStringList chosen = entered->isEmpty() ? panel->selectedFiles() : QStringList{*entered};
            if (result == QDialog::Accepted && !chosen.isEmpty()) {
                rememberPanelChoice(chosen.first());
                done(chosen.first());
            } else {
                done(std::nullopt);
            }
        });
        panel->open();
    }

    void confirmReplace(QWidget* window, const QString& bundlePath, std::function<void(bool)> done) override
    {
        const QFileInfo bundle(bundlePath);
        // The message gets the bundle's file name and the informative text gets its folder, each
        // put into the localized text's %1.
        QMessageBox* box = messageBox(window, QMessageBox::Warning,
                                      Localized(QStringLiteral("REPLACE_PROJECT_MESSAGE")).arg(bundle.fileName()),
                                      Localized(QStringLiteral("REPLACE_PROJECT_INFO")).arg(bundle.absolutePath()));
        QPushButton* replace = box->addButton(Localized(QStringLiteral("REPLACE_PROJECT_REPLACE")), QMessageBox::DestructiveRole);
        QPushButton* cancel = box->addButton(Localized(QStringLiteral("SAVE_CHANGES_CANCEL")), QMessageBox::RejectRole);
        box->setDefaultButton(cancel);
        // Only a click on Replace answers true. Cancel, Escape and a box closed with no button
        // clicked all answer false.
        QObject::connect(box, &QMessageBox::finished, box, [box, replace, done](int) {
            done(box->clickedButton() == replace);
        });
        present(box);
    }

    void askToSaveChanges(QWidget* window, const QString& projectName,
                          std::function<void(SaveChanges)> done) override
    {
        QMessageBox* box = messageBox(window, QMessageBox::Warning,
                                      Localized(QStringLiteral("SAVE_CHANGES_MESSAGE")).arg(projectName),
                                      Localized(QStringLiteral("SAVE_CHANGES_INFO")));
        QPushButton* save = box->addButton(Localized(QStringLiteral("SAVE_CHANGES_SAVE")), QMessageBox::AcceptRole);
        QPushButton* discard = box->addButton(Localized(QStringLiteral("SAVE_CHANGES_DISCARD")), QMessageBox::DestructiveRole);
        box->addButton(Localized(QStringLiteral("SAVE_CHANGES_CANCEL")), QMessageBox::RejectRole);
        box->setDefaultButton(save);
        // Any answer other than Save or Discard is Cancel, including a box closed with no button
        // clicked.
        QObject::connect(box, &QMessageBox::finished, box, [box, save, discard, done](int) {
            QAbstractButton* clicked = box->clickedButton();
            done(clicked == save ? SaveChanges::Save : clicked == discard ? SaveChanges::Discard : SaveChanges::Cancel);
        });
        present(box);
    }

    void showAlert(QWidget* window, const QString& message, const QString& informativeText,
                   std::function<void()> done) override
    {
        QMessageBox* box = messageBox(window, QMessageBox::NoIcon, message, informativeText);
        box->addButton(Localized(QStringLiteral("OK")), QMessageBox::AcceptRole);
        // Every way of closing gives the same answer, so the lambda does not look at the box.
        QObject::connect(box, &QMessageBox::finished, box, [done](int) {
            if (done)
                done();
        });
        present(box);
    }

    void askAboutNotSaved(QWidget* window, const QString& message, const QString& informativeText,
                          const QStringList& againButtons, const QString& goOnButton,
                          std::function<void(NotSaved, int)> done) override
    {
        QMessageBox* box = messageBox(window, QMessageBox::Warning, message, informativeText);
        QList<QAbstractButton*> again;
        // Each text becomes its own button, kept in order so that its index is the number done
        // reports.
        for (const QString& text : againButtons)
            again << box->addButton(text, QMessageBox::AcceptRole);
        QPushButton* goOn = box->addButton(goOnButton, QMessageBox::DestructiveRole);
        QPushButton* cancel = box->addButton(Localized(QStringLiteral("SAVE_CHANGES_CANCEL")), QMessageBox::RejectRole);
        if (!again.isEmpty())
            box->setDefaultButton(qobject_cast<QPushButton*>(again.first()));
        box->setEscapeButton(cancel);
        QObject::connect(box, &QMessageBox::finished, box, [box, again, goOn, done](int) {
            QAbstractButton* clicked = box->clickedButton();
            // which is the clicked button's place among the try-again buttons, or -1; max turns -1
            // into 0, so GoOn and Cancel report 0. Example: two try-again texts and a click on the
            // second give TryAgain, 1.
            const int which = int(again.indexOf(clicked));
            done(which >= 0 ? NotSaved::TryAgain : clicked == goOn ? NotSaved::GoOn : NotSaved::Cancel, std::max(which, 0));
        });
        present(box);
    }

    // Every visible message box whose main text equals message is updated, whatever its parent.
    // When no box matches, nothing changes.
    void replaceAlertText(QWidget*, const QString& message, const QString& informativeText) override
    {
        // Over the window or on their own while it is hidden.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text() == message)
                box->setInformativeText(informativeText);
    }

    void askQuestion(QWidget* window, const QString& message, const QString& informativeText,
                     const QString& firstButton, const QString& secondButton, int defaultButton,
                     std::function<void(int)> done) override
    {
        QMessageBox* box = messageBox(window, QMessageBox::Warning, message, informativeText);
        QPushButton* first = box->addButton(firstButton, QMessageBox::AcceptRole);
        QPushButton* second = box->addButton(secondButton, QMessageBox::RejectRole);
        box->setDefaultButton(defaultButton == 0 ? first : second);
        // Escape and closing the box answer the default button, never a deletion by surprise.
        box->setEscapeButton(defaultButton == 0 ? first : second);
        QObject::connect(box, &QMessageBox::finished, box, [box, first, second, defaultButton, done](int) {
            QAbstractButton* clicked = box->clickedButton();
            // When neither button was clicked, as after closeAlerts rejects the box, the answer is
            // defaultButton.
            done(clicked == first ? 0 : clicked == second ? 1 : defaultButton);
        });
        present(box);
    }

    void askChoice(QWidget* window, const QString& message, const QString& informativeText, const QStringList& buttons,
                   int defaultButton, std::function<void(int)> done) override
    {
        QMessageBox* box = messageBox(window, QMessageBox::Warning, message, informativeText);
        QList<QPushButton*> added;
        // added.size() before the append is the index the new button will get, so only the button
        // at defaultButton takes the reject role. Example: three texts with defaultButton 1 give
        // the middle button the reject role.
        for (const QString& text : buttons)
            added << box->addButton(text, added.size() == defaultButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        // A defaultButton out of range finds no button, so the box gets no default or escape
        // button.
        if (QPushButton* chosen = added.value(defaultButton)) {
            box->setDefaultButton(chosen);
            box->setEscapeButton(chosen);
        }
        QObject::connect(box, &QMessageBox::finished, box, [box, added, defaultButton, done](int) {
            const qsizetype clicked = added.indexOf(qobject_cast<QPushButton*>(box->clickedButton()));
            // A box closed without a click answers defaultButton, even when that number names no
            // button.
            done(clicked >= 0 ? int(clicked) : defaultButton);
        });
        present(box);
    }

    void closeAlerts(QWidget* window) override
    {
        if (!window)
            return;
        // Only boxes whose parent is the window are found; boxes made while it was hidden have no
        // parent and stay open. reject() leaves no clicked button, so each finished lambda gives
        // its no-click answer: false, Cancel or the default.
        for (QMessageBox* box : window->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
            if (box->isVisible())
                box->reject();
    }
};

}

// Each call makes a new panel object; the remembered folder is kept outside it and shared by all
// of them.
std::unique_ptr<MainWindowPanels> MainWindowPanels::platformPanels()
{
    return std::make_unique<PlatformPanels>();
}
