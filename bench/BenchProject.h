#pragma once

// What the benchmarks that open a project in the main window share: a project
// written to a folder from its module list, and waiting for the window's
// work to end.
#include "App/MainWindowController.h"
#include "App/MainWindowPanels.h"
#include "App/OneProject.h"
#include "Platform/ResourceLocator.h"
#include "Platform/UserDefaults.h"

#include <QApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantList>
#include <functional>

namespace BenchProject {

// A project of that name and module list, no global module and an empty
// theme; its path.
inline QString save(QTemporaryDir& dir, const QString& name, const QVariantList& modules)
{
    OneProject project;
    project.createProjetBundle(dir.filePath(name));
    project.setAppName(name);
    project.saveSettings(QVariantMap{{"Theme", QVariantMap()}}, QVariantList(), modules);
    return project.savePath();
}

// Runs the event loop until done answers true, for ten seconds (or the
// milliseconds given) at most, asking it every pollMs milliseconds. A wait
// that measures the loop's pauses asks every millisecond: a loop kept busy
// by a zero-time poll starves the other timers on a loaded machine (a
// 1 ms timer late by 100 ms and more with nothing else running).
inline bool waitFor(const std::function<bool()>& done, int deadlineMs = 10000, int pollMs = 0)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    poll.start(pollMs);
    loop.exec();
    return done();
}

// The splash-screen module, then count - 1 modules of the kinds in turn,
// titled "Module n".
inline QVariantList modulesOfKinds(const QStringList& kinds, int count)
{
    QVariantList list{QVariantMap{{"identifier", "ModuleSplashscreen"}, {"UUID", "UUID-SplashScreen"},
                                  {"Title", "Splash"}, {"Active", true}}};
    for (int i = 1; i < count; ++i) {
        const QString kind = kinds.at((i - 1) % kinds.size());
        list.append(QVariantMap{{"identifier", kind}, {"UUID", QString("UUID-%1_%2").arg(kind).arg(i)},
                                {"Title", QString("Module %1").arg(i)}, {"Active", true}});
    }
    return list;
}

// Panels that answer at once: the save panel with the place given, Replace,
// Discard, OK and the default button.
class AnsweringPanels : public MainWindowPanels {
public:
    explicit AnsweringPanels(QString place) : m_place(std::move(place)) {}
    void runSavePanel(QWidget*, const QString&, const QString&, std::function<void(std::optional<QString>)> done) override
    {
        done(m_place);
    }
    void confirmReplace(QWidget*, const QString&, std::function<void(bool)> done) override { done(true); }
    void runOpenPanel(QWidget*, std::function<void(std::optional<QString>)> done) override { done(std::nullopt); }
    void askToSaveChanges(QWidget*, const QString&, std::function<void(SaveChanges)> done) override
    {
        done(SaveChanges::Discard);
    }
    void askAboutNotSaved(QWidget*, const QString&, const QString&, const QStringList&, const QString&,
                          std::function<void(NotSaved, int)> done) override
    {
        done(NotSaved::GoOn, 0);
    }
    void showAlert(QWidget*, const QString&, const QString&, std::function<void()> done) override
    {
        if (done)
            done();
    }
    void replaceAlertText(QWidget*, const QString&, const QString&) override {}
    void closeAlerts(QWidget*) override {}
    void askQuestion(QWidget*, const QString&, const QString&, const QString&, const QString&, int defaultButton,
                     std::function<void(int)> done) override
    {
        done(defaultButton);
    }
    void askChoice(QWidget*, const QString&, const QString&, const QStringList&, int defaultButton,
                   std::function<void(int)> done) override
    {
        done(defaultButton);
    }

private:
    QString m_place;
};

// The application's template of that bundle name ("DoZuriRadariz.bundle" the
// shop), made a new project in a window and saved by File > Save as
// dir/name; the saved project's path, empty when the save failed. The window
// is gone on return: what it left in the shared shop and catalog is the
// project's, for the caller to fill and write.
inline QString saveFromTemplate(QTemporaryDir& dir, const QString& name, const QString& bundle)
{
    const QString place = dir.filePath(name);
    MainWindowController window;
    window.setPanels(std::make_unique<AnsweringPanels>(place));
    window.createNewProjectWithTemplate(
        {{"BundlePath", ResourceLocator::shared().resourcesPath() + QStringLiteral("/Templates/") + bundle}});
    bool answered = false;
    bool saved = false;
    window.save([&](bool done, bool) {
        answered = true;
        saved = done;
    });
    if (!waitFor([&] { return answered; }) || !saved)
        return {};
    return window.oneProject()->savePath();
}

// Opens the project in the window and waits until it has started.
inline bool open(MainWindowController& window, const QString& path)
{
    window.showWindow();
    window.openProjectAt(path);
    return waitFor([&] { return !window.progressOverlay(); });
}

// The window's unsaved-changes check, again and again, on the project at path
// once it has started.
inline void measureUnsavedChangesCheck(benchmark::State& state, const QString& path)
{
    MainWindowController window;
    if (!open(window, path)) {
        state.SkipWithError("the project did not start");
        return;
    }
    for (auto _ : state)
        window.checkInProjectNeedToBeSaved();
}

// The main of a benchmark program that opens projects in the main window:
// offscreen, offline (a closed local port answers at once) and with user
// defaults of its own.
inline int runWindowBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No record is reached: a closed local port answers at once, as an offline start.
    qputenv("ORVALIS_WEBAPI_HOST", "127.0.0.1:1");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir defaults;
    UserDefaults::useFile(defaults.filePath("defaults.ini"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

}
