/*
 * Replaces the shared WorkspaceLink with a test double for as long as the object lives.
 * Construction saves the current shared link and installs this one; destruction hands the saved
 * link back. Screens under test call it as they would the main window. It returns the project and
 * manager the test sets, and null for the window and design controller. Alerts, questions, the
 * search map, saves, preview, publishing and store switches each append a line to asked, which the
 * test then reads.
 */
#pragma once

#include "Design/WorkspaceLink.h"

#include <QStringList>

// The main window's place for screens tested without one: it answers with the
// project and template manager the test gives it and records what else the
// screens ask of the window. It is the shared link while it lives.
class StandInWindow : public WorkspaceLink {
public:
    StandInWindow()
        : m_previous(WorkspaceLink::shared())
    {
        setShared(this);
    }
    ~StandInWindow() override
    {
        if (shared() == this)
            setShared(m_previous);
    }

    OneProject* project = nullptr;
    TemplateManager* manager = nullptr;
    QStringList asked;

    QWidget* window() const override { return nullptr; }
    OneProject* oneProject() const override { return project; }
    TemplateManager* templateManager() const override { return manager; }
    AppDesignController* appDesignController() const override { return nullptr; }
    void showAlert(const QString& message, const QString& informativeText, std::function<void()> done) override
    {
        asked << "alert " + message + " | " + informativeText;
        if (done)
            done();
    }
    void askQuestion(const QString& message, const QString&, const QString&, const QString&, int defaultButton,
                     std::function<void(int)> done) override
    {
        asked << "question " + message;
        // Answers at once with defaultButton, as if the user took the default, so no question
        // waits.
        done(defaultButton);
    }
    void openSearchMap(SearchMapControllerDelegate*, const MapCoordinate&) override { asked << "searchMap"; }
    void save(SaveCompletion completion) override
    {
        asked << "save";
        // Completes at once with both flags false; nothing is written.
        if (completion)
            completion(false, false);
    }
    // Forwarded to save, so it too records "save".
    void saveToSend(SaveCompletion completion) override { save(std::move(completion)); }
    bool generateIconsAndSplashScreen() override { return false; }
    void preview() override { asked << "preview"; }
    void publishAppStore() override { asked << "publishAppStore"; }
    // A bool promotes to int here, so true records "switchToLocalStore 1".
    void switchToLocalStore(bool local) override { asked << QString("switchToLocalStore %1").arg(local); }
    QString orvalisToken() const override { return token; }
    // Kept in memory only, for orvalisToken to return.
    void setOrvalisToken(const QString& value) override { token = value; }
    QString token;

private:
    // The shared link found at construction, given back on destruction.
    WorkspaceLink* m_previous;
};
