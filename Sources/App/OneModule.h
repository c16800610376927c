#pragma once

#include "Platform/Error.h"
#include "Platform/Image.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>

class OneProject;
class iOSView;

// The base of every content module: a settings dictionary turned into an
// object. The template manager creates a module by the kind name under
// "identifier" (through the module registry, ModuleClasses.h), then hands it
// the whole dictionary with initWithSettings(); settings() gives it back for
// saving and for the unsaved-changes check.
//
// Every operation below has a neutral answer here; the module kinds replace
// the ones they need. A kind's setSettings() runs the base reading first,
// takes defaultPage() when no main page is set, creates its preview pages
// with createView() and starts its data manager.
//
// Modules live on the main thread.
class OneModule : public QObject {
public:
    OneModule();
    ~OneModule() override;

    // Runs the kind's own setSettings(). Called by the registry's factory once
    // the object is complete (a constructor cannot reach the kind's override).
    void initWithSettings(const QVariantMap& settings);

    // Sent by the template manager just before it drops the module from its
    // list ("delete" is a keyword here). The shop kinds empty their shop; the
    // feed kinds drop their data manager, so that no answer still on its way
    // is saved or shown.
    virtual void deleteModule() {}
    // Set by the template manager when the module leaves the project. The
    // object may live on for a while (rows and menus still hold it); its cache
    // folder goes with it and must not be made again.
    void markDeleted() { m_deleted = true; }
    bool isDeleted() const { return m_deleted; }

    virtual QString defaultPage() const { return {}; }
    virtual QString defaultPage_iPad() const { return {}; }
    // The kind's name, which is its class name; the base answers "DefaultModule".
    virtual QString identifier() const;

    virtual qint32 numberOfPages() const { return 1; }
    // The UUID of the module's page at the index (page 0 is shown first).
    virtual QString pageAtIndex(qint32 index) const { return {}; }
    virtual qint32 numberOfTabletPages() const { return 1; }
    virtual QString pageTabletAtIndex(qint32 index) const { return {}; }
    // The page shown first on the device: on the tablet the module's own
    // tablet page when it has one, else its first page.
    QString firstPageOn(bool tablet) const
    {
        const QString own = tablet ? pageTabletAtIndex(0) : QString();
        return own.isEmpty() ? pageAtIndex(0) : own;
    }

    // The module's cache folder (the application's images folder / UUID),
    // made when missing. Empty when the UUID cannot name one folder of its
    // own (a UUID comes from the project file and must not reach elsewhere),
    // and once the module is deleted: a module added later may take the UUID,
    // and what this one still fetches must not land in that one's folder.
    QString cachePath() const;

    virtual QVariantMap settings() const;
    virtual void setSettings(const QVariantMap& settings);

    virtual void setPageTemplate(const QString& pageIdentifier) {}
    virtual void setPageTemplateSecond(const QString& pageIdentifier) {}
    virtual void setPageTemplateDetail(const QString& pageIdentifier) {}
    virtual qint32 pageHeaderType() const { return 0; }
    virtual void setPageHeaderType(qint32 type) {}
    virtual qint32 templateType() const { return 0; }
    virtual void setTemplateType(qint32 type) {}
    qint32 iPadTemplateType() const { return 0; }
    void setiPadTemplateType(qint32) {}
    QString cellClass() const { return m_cellClass; }
    virtual void setCellClass(const QString& cellClass) { m_cellClass = cellClass; }

    virtual void restartDataManager() {}
    // Fetches the module's content; the kinds with a data manager start it.
    virtual void startDataManager() {}
    // The module's content items, as its preview screens' lists ask for them.
    // An empty dictionary stands for no item (past the end, or no content).
    virtual qint64 numberOfSourceItems() const { return 0; }
    virtual QVariantMap itemSourceAtIndex(qint32 index) const { return {}; }
    // The root control of the open project's screen with that UUID, or nothing.
    iOSView* viewForPageUUID(const QString& uuid) const;
    // Draws the text over the module's page; a null text removes it.
    virtual void refreshWithError(const QString& message) {}
    virtual void refresh() {}
    // The kinds pass the theme to their preview screens and keep it (setTheme).
    virtual void applyTheme(const QVariantMap& theme) {}
    // Creates the page's screen in the open project. Gives the generated UUID
    // of a generic page; nothing for the fixed menu and splash pages (their
    // UUIDs are fixed) or when no page was made.
    QString createView(const QString& pageIdentifier);

    virtual QString assetsMessage() const { return {}; }
    virtual QVariantList categories() const { return {}; }
    // The publishing check: a module answering false shows its error message,
    // or its warning when the error message is empty.
    virtual bool isModuleOK() const { return true; }
    virtual QString moduleErrorMessage() const;
    virtual QString moduleWarningMessage() const;

    // Which pages have a fixed UUID: a module's own table also fixes the
    // animated side bar's; the preview screens' table does not, so that page
    // made by a screen is numbered like any other.
    enum class FixedPages { Module, Screen };

    // The page description for page identifier X: fixed UUIDs for the splash
    // and menu pages, "UUID-X_n" for any other page, n the first number from 1
    // not in takenUUIDs (the UUIDs of the screens whose root already carries
    // X). Nothing for an empty identifier.
    static std::optional<QVariantMap> pageDescription(const QString& pageIdentifier, const QStringList& takenUUIDs,
                                                      FixedPages table = FixedPages::Module);
    // Makes the page in the open project by that table; gives the UUID of a
    // numbered page, nothing for a fixed one (its caller knows the UUID) or
    // when no page was described.
    static QString createPage(const QString& pageIdentifier, FixedPages table);

    // The project the modules build their pages in: the open one.
    static OneProject* openProject();

    // --- Fields
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }
    QString UUID() const { return m_UUID; }
    void setUUID(const QString& value) { m_UUID = value; }
    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    // Invalid when the stored text was not hexadecimal.
    QColor colorButton() const { return m_colorButton; }
    void setColorButton(const QColor& value) { m_colorButton = value; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& value) { m_imageName = value; }
    QString buttonBackgroundName() const { return m_buttonBackgroundName; }
    void setButtonBackgroundName(const QString& value) { m_buttonBackgroundName = value; }
    QString buttonIconName() const { return m_buttonIconName; }
    void setButtonIconName(const QString& value) { m_buttonIconName = value; }
    // In memory only.
    Image iconImage() const { return m_iconImage; }
    void setIconImage(const Image& value) { m_iconImage = value; }
    qint32 numberOfHeaderItems() const { return m_numberOfHeaderItems; }
    void setNumberOfHeaderItems(qint32 value) { m_numberOfHeaderItems = value; }
    QString mainPageIdentifier() const { return m_mainPageIdentifier; }
    void setMainPageIdentifier(const QString& value) { m_mainPageIdentifier = value; }
    QString mainPageIdentifier_iPad() const { return m_mainPageIdentifier_iPad; }
    void setMainPageIdentifier_iPad(const QString& value) { m_mainPageIdentifier_iPad = value; }
    QString secondPageIdentifier() const { return m_secondPageIdentifier; }
    void setSecondPageIdentifier(const QString& value) { m_secondPageIdentifier = value; }
    QString detailPageIdentifier() const { return m_detailPageIdentifier; }
    void setDetailPageIdentifier(const QString& value) { m_detailPageIdentifier = value; }
    // The theme settings last applied; kept by the kinds, not by the base.
    QVariantMap theme() const { return m_theme; }
    void setTheme(const QVariantMap& value) { m_theme = value; }
    QString tableName() const { return m_tableName; }
    void setTableName(const QString& value) { m_tableName = value; }

    // The base keys of a module dictionary, which settings() writes.
    static const QStringList& baseKeys();

private:
    bool m_deleted = false;
    bool m_active = false;
    QString m_UUID;
    QString m_title;
    QColor m_colorButton;
    QString m_imageName;
    QString m_buttonBackgroundName;
    QString m_buttonIconName;
    Image m_iconImage;
    qint32 m_numberOfHeaderItems = 0;
    QString m_mainPageIdentifier;
    QString m_mainPageIdentifier_iPad;
    QString m_secondPageIdentifier;
    QString m_detailPageIdentifier;
    QVariantMap m_theme;
    QString m_tableName;
    QString m_cellClass;
};

// The manager owns its modules; the list itself is shared, never copied: the
// module list editor reorders the very list the manager saves, and the menus
// read it (OneModule objects are shared by pointer, so a menu may keep one).
using OneModulePtr = std::shared_ptr<OneModule>;
using OneModuleList = QList<OneModulePtr>;
using SharedModuleList = std::shared_ptr<OneModuleList>;
