/*
 * Gives each test the shared catalog editor over a freshly reset database, whose folder lies
 * inside a temporary project directory, and undoes that setup afterwards. Each confirmation
 * message is appended to questions and answered with the front of answers, or yes once answers is
 * empty. UpdateCatalog posts from the editor are counted in catalogUpdates.
 */
#pragma once

#include "App/OneProject.h"
#include "BackOffice/CatalogEditorController.h"
#include "BackOffice/LocalDBManager.h"
#include "Canvas/CanvasProject.h"
#include "Platform/Image.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PropertyList.h"

#include <QDir>
#include <QObject>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

// The catalog editor over an empty database in a project with a folder;
// confirmations answered from a script and recorded.
class CatalogEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        project.setSavePath(dir.filePath("Trip"));
        CanvasProject::setProject(&project);
        // Creates the project folder that the database is pointed at below and that savedDatabase
        // reads Database.xml from.
        QDir().mkpath(project.projectPath());
        LocalDBManager& database = LocalDBManager::sharedManager();
        database.resetDatabase();
        database.setPath(project.projectPath());
        editor = CatalogEditorController::sharedController();
        editor->setConfirmation([this](const QString& message, std::function<void(bool)> answer) {
            questions << message;
            bool sure = true;
            if (!answers.empty()) {
                sure = answers.front();
                answers.pop_front();
            }
            answer(sure);
        });
        editor->setViewMode(CatalogEditorController::Browser);
        // Restarting after the reset leaves the editor showing the now empty database, so tests
        // begin with no tables.
        editor->restart();
        NotificationCenter::defaultCenter().addObserver(&observer, "UpdateCatalog", [this](QObject* sender, const QVariantMap&) {
            // Only posts sent by the editor count; the same notification from other senders is
            // ignored.
            if (sender == editor)
                ++catalogUpdates;
        });
    }
    void TearDown() override
    {
        NotificationCenter::defaultCenter().removeObserver(&observer);
        LocalDBManager::sharedManager().resetDatabase();
        // Restarting after the reset keeps this test's table from staying current in the shared
        // editor for the next test.
        editor->restart();
        editor->setConfirmation({});
        CanvasProject::setProject(nullptr);
    }

    QVariantMap savedDatabase() const
    {
        // Waits so the file read below reflects the latest change rather than an earlier save.
        LocalDBManager::sharedManager().waitForBackgroundSave();
        const std::optional<QVariant> read = PropertyList::read(project.projectPath() + "/Database.xml");
        // A missing or unreadable file gives an empty map, so lookups into it return empty values.
        return read ? read->toMap() : QVariantMap();
    }
    // Writes the picture under ORVALIS_SNAPSHOT_DIR, when set, for a person to look at.
    static void snapshot(const Image& image, const QString& name)
    {
        if (const QByteArray folder = qgetenv("ORVALIS_SNAPSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            image.pixels().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + ".png"));
        }
    }

    QTemporaryDir dir;
    OneProject project;
    CatalogEditorController* editor = nullptr;
    QStringList questions;
    std::deque<bool> answers;
    QObject observer;
    int catalogUpdates = 0;
};
