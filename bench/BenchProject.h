#pragma once

// What the benchmarks that open a project in the main window share: a project
// written to a folder from its module list, and waiting for the window's
// work to end.
#include "App/OneProject.h"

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

// Runs the event loop until done answers true, for ten seconds at most.
inline bool waitFor(const std::function<bool()>& done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    poll.start(0);
    loop.exec();
    return done();
}

}
