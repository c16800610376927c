#pragma once

#include <QString>
#include <functional>

class AppDesignController;
class OneProject;
class QWidget;
class SearchMapControllerDelegate;
class TemplateManager;
struct MapCoordinate;

// What the screens inside the main window (the design workspace and its
// inspectors, the back office, the publishing wizards, the preview's toolbar
// and controls) ask of the window. The main window's controller answers, and
// is the shared link from the moment it is made; tests may put a recorder in
// its place. None may be set: callers then do without the window.
class WorkspaceLink {
public:
    using SaveCompletion = std::function<void(bool saved, bool firstSave)>;

    virtual ~WorkspaceLink() = default;

    // The link set last, or none.
    static WorkspaceLink* shared();
    static void setShared(WorkspaceLink* link);
    // Clears the shared link when it is this one (a link that goes away).
    static void resign(WorkspaceLink* link);

    // The preview's device changed: the workspace takes the phone's or the
    // tablet's pages, laid out at the device's size. Nothing while the window
    // has no workspace (it may still be setting itself up: it makes the toolbar).
    void showDevice(bool tablet);

    // The window that sheets and message boxes go over; none while it is being made or is gone.
    virtual QWidget* window() const = 0;
    // The open project (an empty one before any is opened).
    virtual OneProject* oneProject() const = 0;
    // The template manager of the open project's template, when there is one.
    virtual TemplateManager* templateManager() const = 0;
    // The workspace filling the window; none while the window makes it.
    virtual AppDesignController* appDesignController() const = 0;

    // A message with an informative text and one "OK" button, over the
    // window; done, when given, once it is closed.
    virtual void showAlert(const QString& message, const QString& informativeText, std::function<void()> done) = 0;
    // The open alert of that message, if any, says this informative text instead.
    virtual void replaceAlertText(const QString& /*message*/, const QString& /*informativeText*/) {}
    // A question with two buttons over the window, the default one answering
    // Return; done gets the number of the button clicked (0 the first).
    virtual void askQuestion(const QString& message, const QString& informativeText, const QString& firstButton,
                             const QString& secondButton, int defaultButton, std::function<void(int button)> done) = 0;
    // Every question before data is deleted: the deleting button, then "No",
    // which Return and Escape answer, so that nothing goes by surprise.
    // deletion runs only when the deleting button is clicked.
    void askBeforeDeleting(const QString& question, const QString& deleteButton, std::function<void()> deletion);
    // The map location picker as a sheet over the window, at the coordinate;
    // the caller hears the point the user adds (and nothing on Cancel).
    virtual void openSearchMap(SearchMapControllerDelegate* caller, const MapCoordinate& coordinate) = 0;

    // Saves the project; the completion hears whether it was saved and
    // whether this was its first save.
    virtual void save(SaveCompletion completion) = 0;
    // The save before the project is sent (Preview, Publish): a failure is
    // asked about, Try Again or OK, and the completion hears the outcome once
    // a save lands or the user stops.
    virtual void saveToSend(SaveCompletion completion) = 0;
    // Writes the app's icon and launch PNGs; false, after telling the user
    // which file failed, when they could not all be made.
    virtual bool generateIconsAndSplashScreen() = 0;
    // The publishing wizards: test on a device, and the store listing.
    virtual void preview() = 0;
    virtual void publishAppStore() = 0;
    // The Store tab, showing the project's own (local) shop or the cloud one.
    virtual void switchToLocalStore(bool local) = 0;
    // Store > Send the Rest of the Shop: what the online store lacks of the project's shop.
    virtual void sendRestOfShop() {}
    // Store > Create Cloud Store: reads the online store, and fills it only when empty.
    virtual void createCloudStore() {}
    // The Store tab's "Create the online store" for an app the maker's service
    // holds: Create Cloud Store, but where the app's record, read again, still
    // names no online store, the maker's web site, where one is made.
    virtual void createCloudStoreFromTab() {}
    // The Store tab was chosen while the project's cloud shop could not be
    // read (the app's record or its catalog): it is asked again, and shown
    // once it answers. Whether the cloud shop is still being reached, so the
    // tab says it could not be reached rather than that there is none.
    virtual bool reachCloudShopAgain() { return false; }

    // The maker's sign-in token of this session; empty until the user signs in.
    virtual QString orvalisToken() const = 0;
    virtual void setOrvalisToken(const QString& token) = 0;
};
