#pragma once

#include <QPointer>

class MainWindowController;
class OVSetupWindow;

// The wizards that send the main window's project to the maker's service, as
// a sheet over the window: the preview (sign in, choose or make the app,
// upload, done; the project saved at the end) and the publication (the checks
// of what the app still lacks first).
//
// Main thread only; owned by its MainWindowController and gone with it.
class PublishWizards {
public:
    explicit PublishWizards(MainWindowController& owner);
    ~PublishWizards();

    void preview();
    void publishAppStore();
    // The wizard being shown; nothing otherwise.
    OVSetupWindow* setupFlow() const;

private:
    // The wizard runs once the edits are settled and a failed catalog save answered.
    void afterCatalogsSaved(void (PublishWizards::*wizard)());
    void beginPreview();
    void beginPublication();
    void beginSetupFlow(OVSetupWindow* flow);
    void endSetupFlow();

    MainWindowController& m_owner;
    QPointer<OVSetupWindow> m_setupFlow;
};
