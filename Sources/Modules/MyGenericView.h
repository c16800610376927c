#pragma once

#include "Platform/Error.h"

#include <QList>
#include <functional>
#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

class OneModule;
class iOSSimpleView;
class iOSView;

// The base of every preview screen: a plain object that makes one page of
// the open project from a page template, remembers its UUID, and feeds the
// page's controls with its module's settings and content. The page belongs to
// the project; the screen looks it up by UUID at every use and keeps no
// pointer to it or its controls, so a page that is gone only makes the
// screen's operations do nothing.
//
// A concrete screen is made by its module, adds initWithModule() (which sets
// pageMain from createView()) and a non-owning reference to the module, and
// overrides refresh (calling this one first, which clears a message drawn
// over the page), settings, setSettings, applyTheme and startDataManager as it
// needs. A failed load is shown with refreshWithError().
class MyGenericView {
public:
    MyGenericView() = default;
    virtual ~MyGenericView();
    MyGenericView(const MyGenericView&) = delete;
    MyGenericView& operator=(const MyGenericView&) = delete;

    // A page control whose settings travel nested in the page's, under a key.
    struct NestedControl {
        QString key;
        QString identifier;
    };
    using NestedControls = QList<NestedControl>;

    // Makes a page for the identifier in the open project. Gives its numbered
    // UUID ("UUID-<identifier>_<n>", n the first free number from 1); nothing
    // for the splash and menu pages, whose UUIDs are fixed, nor for an empty
    // identifier, which makes no page.
    static QString createView(const QString& pageIdentifier);
    // The root control of the open project's first page with that UUID.
    static iOSView* viewForPageUUID(const QString& uuid);

    // Removes a message drawn over the page.
    virtual void refresh();
    // Draws the text over the whole page; a null text removes it.
    void refreshWithError(const QString& message);
    // The module emptied its items for a fetch under way: redraws the page
    // and says over it that the feed is loading, until the next refresh or
    // failure.
    void showLoading();
    // One line over the page's sample rows saying what is still to set, and
    // where: nothing failed, the page waits for its source.
    void refreshWithMissing(const QString& message);
    // The same once the module has made and themed its pages (each refresh
    // then would clear it), when the module still answers a text then: a
    // source set meanwhile leaves the page alone.
    void refreshWithMissingLater(OneModule* module, std::function<QString()> missing);
    // The title in the page's header bar.
    void showHeaderTitle(const QString& title);
    // The base keeps nothing: an empty dictionary, and setting one changes nothing.
    virtual QVariantMap settings() const { return {}; }
    virtual void setSettings(const QVariantMap& settings) {}
    // The theme's navigation-bar keys to the page.
    virtual void applyTheme(const QVariantMap& theme);
    virtual void startDataManager() {}
    // Drops the screen's data manager, which cancels a fetch on its way: sent
    // when the module is deleted, so that a late answer saves nothing (a
    // module added later may take the same UUID, and so the same folder).
    virtual void dropDataManager() {}

    QString pageMain() const { return m_pageMain; }
    void setPageMain(const QString& uuid) { m_pageMain = uuid; }
    QString moduleUUID() const { return m_moduleUUID; }
    void setModuleUUID(const QString& uuid) { m_moduleUUID = uuid; }

protected:
    // The page's root as an ordinary screen, or null.
    iOSSimpleView* pageRoot() const;
    // The page's direct child with that identifier when it is of that kind.
    template <class Control>
    Control* control(const QString& identifier) const
    {
        return dynamic_cast<Control*>(childOfPage(identifier));
    }
    // The page root's own settings (none without a page), and the whole
    // dictionary to the page root, which takes its own keys from it.
    QVariantMap pageSettings() const;
    void setPageSettings(const QVariantMap& settings);
    // The page root's settings with each control's under its key, when the
    // control gives any; none without a page.
    QVariantMap pageSettings(const NestedControls& nested) const;
    // The whole dictionary to the page root, then each nested dictionary
    // present to its control.
    void setPageSettings(const QVariantMap& settings, const NestedControls& nested);
    // Puts a control's settings under the key when the control gives any.
    static void putWhenAny(QVariantMap& settings, const QString& key, const QVariantMap& controlSettings);

    // The text a screen draws over its page for a failed load: the string of
    // the first row whose URL-loading code (URLError) is the error's (a "%1"
    // in it is the HTTP status, or for any other error its sentence), else
    // the error's sentence for a person (URLError::sentence). The full
    // description, domain and code, goes to the log.
    using ErrorMessages = QList<std::pair<int, const char*>>;
    static QString messageForError(const Error& error, ErrorMessages messages);
    // A failed load over the page, in the text of messageForError. A request
    // that was not made for want of a setting draws as refreshWithMissing.
    void refreshWithFailure(const Error& error, ErrorMessages messages = {});
    // A feed that failed, in the words every page of a feed shares; a page's
    // own rows come first.
    void refreshWithFeedFailure(const Error& error, ErrorMessages own = {});
    // The request could not be made until something is set (an address, an
    // account, a key of an outside service).
    static bool isMissingSetting(const Error& error);

private:
    iOSView* childOfPage(const QString& identifier) const;

    QString m_pageMain;
    QString m_moduleUUID;
};
