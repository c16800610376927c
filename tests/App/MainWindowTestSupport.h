#pragma once

#include "App/MainWindowPanels.h"

#include <QList>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

// Panels that answer from a script and record what was asked.
class ScriptedPanels : public MainWindowPanels {
public:
    struct Record {
        QStringList savePanels;     // their messages
        int openPanels = 0;
        QStringList questions;      // project names asked about
        QStringList replaceQuestions; // bundle paths asked about
        QList<QPair<QString, QString>> alerts;
    };

    // Shared with the test, which keeps scripting after the panels are handed over.
    struct Script {
        std::deque<std::optional<QString>> savePlaces;
        std::deque<std::optional<QString>> openChoices;
        std::deque<SaveChanges> answers;
        std::deque<bool> replaceAnswers;         // false once they run out
        bool holdAlerts = false;                 // keep alerts open until the test ends them
        QList<std::function<void()>> heldAlerts; // their completions
        Record record;
    };

    explicit ScriptedPanels(Script& script)
        : m(script)
    {
    }

    void runSavePanel(QWidget*, const QString& message, const QString&,
                      std::function<void(std::optional<QString>)> done) override
    {
        m.record.savePanels << message;
        std::optional<QString> place;
        if (!m.savePlaces.empty()) {
            place = m.savePlaces.front();
            m.savePlaces.pop_front();
        }
        done(place);
    }
    void confirmReplace(QWidget*, const QString& bundlePath, std::function<void(bool)> done) override
    {
        m.record.replaceQuestions << bundlePath;
        bool answer = false;
        if (!m.replaceAnswers.empty()) {
            answer = m.replaceAnswers.front();
            m.replaceAnswers.pop_front();
        }
        done(answer);
    }
    void runOpenPanel(QWidget*, std::function<void(std::optional<QString>)> done) override
    {
        ++m.record.openPanels;
        std::optional<QString> choice;
        if (!m.openChoices.empty()) {
            choice = m.openChoices.front();
            m.openChoices.pop_front();
        }
        done(choice);
    }
    void askToSaveChanges(QWidget*, const QString& name, std::function<void(SaveChanges)> done) override
    {
        m.record.questions << name;
        SaveChanges answer = SaveChanges::Cancel;
        if (!m.answers.empty()) {
            answer = m.answers.front();
            m.answers.pop_front();
        }
        done(answer);
    }
    void showAlert(QWidget*, const QString& message, const QString& info, std::function<void()> done) override
    {
        m.record.alerts.append({message, info});
        if (m.holdAlerts)
            m.heldAlerts.append(done ? done : [] {});
        else if (done)
            done();
    }

private:
    Script& m;
};
