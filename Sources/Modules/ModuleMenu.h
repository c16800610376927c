#pragma once

#include "App/OneModule.h"

// The app's navigation menu. It makes one page per phone menu style (tab bar,
// side bar, animated side bar, frosted menu, buttons, list), keeps which style
// the phone and the tablet show ("PageMain", "PageMain_iPad"), saves and
// restores every style's settings, in use or not, and hands the project's
// module list to all six menu controls, so switching styles shows an
// up-to-date menu at once. The pages belong to the project and are looked up
// by identifier at every use; a style whose page is missing keeps the
// settings it was read with.
class ModuleMenu : public OneModule {
public:
    QString identifier() const override { return QStringLiteral("ModuleMenu"); }
    QString defaultPage() const override { return QStringLiteral("PageTabBar"); }
    QString defaultPage_iPad() const override { return QStringLiteral("PageTabBar"); }
    // The menu page's identifier, not a page UUID: the workspace finds the
    // menu page by identifier.
    QString pageAtIndex(qint32) const override { return menuPage(); }

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void applyTheme(const QVariantMap& theme) override;
    void refresh() override;

    // Gives the list to every menu control and rebuilds its entries.
    void updateMenus(const SharedModuleList& modules);
    // The phone's and the tablet's menu styles take a new picture of the page
    // they show beside the menu, for a theme change drawn on that page.
    void updatePagePictures();

    QString menuPage() const { return m_menuPage; }
    void setMenuPage(const QString& page) { m_menuPage = page; }
    QString menuPage_iPad() const { return m_menuPage_iPad; }
    void setMenuPage_iPad(const QString& page) { m_menuPage_iPad = page; }

    // The six phone menu pages, in the order they are made.
    static const QStringList& menuPages();

private:
    QVariantMap m_readSettings; // the last settings read, written back where no page answers
    QString m_menuPage;
    QString m_menuPage_iPad;
};
