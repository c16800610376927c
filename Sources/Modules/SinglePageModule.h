#pragma once

#include "App/OneModule.h"

// A module of one page and its settings, with no data manager of its own
// (the information page is one). It follows the pattern of every kind: the
// base reading first, its default page when the dictionary names no main page,
// its main page made in the project, and the theme kept when applied. The keys of its own, every key the base
// does not read, are kept as they came and written back, so a project saved
// with it loses nothing.
class SinglePageModule : public OneModule {
public:
    explicit SinglePageModule(const QString& identifier, const QString& defaultPage = QString());

    QString identifier() const override { return m_identifier; }
    QString defaultPage() const override { return m_defaultPage; }
    // The main page's UUID (page 0).
    QString pageAtIndex(qint32 index) const override { return index == 0 ? m_mainPage : QString(); }
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void applyTheme(const QVariantMap& theme) override { setTheme(theme); }

protected:
    // The dictionary's keys that the base does not read.
    const QVariantMap& ownSettings() const { return m_own; }
    // Makes the main page in the open project, at every setSettings(); a kind
    // with a preview screen of its own makes the screen here instead.
    virtual void createMainPage() { m_mainPage = createView(mainPageIdentifier()); }

private:
    QString m_identifier;
    QString m_defaultPage;
    QString m_mainPage;
    QVariantMap m_own;
};
