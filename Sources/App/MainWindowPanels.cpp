#include "App/MainWindowPanels.h"

#include "Platform/Localized.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString withoutBundleExtension(QString path)
{
    if (path.endsWith(QLatin1String(".bundle")))
        path.chop(7);
    return path;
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
        panel->setOption(QFileDialog::DontUseNativeDialog);
        panel->setWindowModality(Qt::WindowModal);
        QObject::connect(panel, &QFileDialog::finished, panel, [panel, done](int result) {
            const QStringList chosen = panel->selectedFiles();
            if (result == QDialog::Accepted && !chosen.isEmpty())
                done(withoutBundleExtension(chosen.first()));
            else
                done(std::nullopt);
        });
        panel->open();
    }

    void runOpenPanel(QWidget* window, std::function<void(std::optional<QString>)> done) override
    {
        // A bundle is a folder here: the panel chooses one folder and the
        // main window checks that it is a project.
        auto* panel = new QFileDialog(window, Localized(QStringLiteral("OPEN_PANEL_TITLE")));
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setFileMode(QFileDialog::Directory);
        panel->setOption(QFileDialog::DontUseNativeDialog);
        panel->setNameFilter(QStringLiteral("*.bundle"));
        panel->setWindowModality(Qt::WindowModal);
        QObject::connect(panel, &QFileDialog::finished, panel, [panel, done](int result) {
            const QStringList chosen = panel->selectedFiles();
            if (result == QDialog::Accepted && !chosen.isEmpty())
                done(chosen.first());
            else
                done(std::nullopt);
        });
        panel->open();
    }

    void askToSaveChanges(QWidget* window, const QString& projectName,
                          std::function<void(SaveChanges)> done) override
    {
        auto* box = new QMessageBox(window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setIcon(QMessageBox::Warning);
        box->setText(Localized(QStringLiteral("SAVE_CHANGES_MESSAGE")).arg(projectName));
        box->setInformativeText(Localized(QStringLiteral("SAVE_CHANGES_INFO")));
        QPushButton* save = box->addButton(Localized(QStringLiteral("SAVE_CHANGES_SAVE")), QMessageBox::AcceptRole);
        QPushButton* discard = box->addButton(Localized(QStringLiteral("SAVE_CHANGES_DISCARD")), QMessageBox::DestructiveRole);
        box->addButton(Localized(QStringLiteral("SAVE_CHANGES_CANCEL")), QMessageBox::RejectRole);
        box->setDefaultButton(save);
        box->setWindowModality(Qt::WindowModal);
        QObject::connect(box, &QMessageBox::finished, box, [box, save, discard, done](int) {
            QAbstractButton* clicked = box->clickedButton();
            done(clicked == save ? SaveChanges::Save : clicked == discard ? SaveChanges::Discard : SaveChanges::Cancel);
        });
        box->open();
    }

    void showAlert(QWidget* window, const QString& message, const QString& informativeText,
                   std::function<void()> done) override
    {
        auto* box = new QMessageBox(window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setText(message);
        box->setInformativeText(informativeText);
        box->addButton(Localized(QStringLiteral("OK")), QMessageBox::AcceptRole);
        box->setWindowModality(Qt::WindowModal);
        QObject::connect(box, &QMessageBox::finished, box, [done](int) {
            if (done)
                done();
        });
        box->open();
    }
};

}

std::unique_ptr<MainWindowPanels> MainWindowPanels::platformPanels()
{
    return std::make_unique<PlatformPanels>();
}
