#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariantMap>

// The theme of the app being designed: types and colours of its status,
// navigation, tool and tab bars, and the picture of its navigation bars. One
// shared instance holds the open project's theme; the settings file keeps it
// under "Theme" as twelve keys, colours as six upper-case hexadecimal digits,
// and the picture's two names when there is one. An invalid QColor is "no
// colour".
class OneCustomTheme {
public:
    static OneCustomTheme& defaultTheme();

    static int defaultStatusBarType() { return 0; }
    static int defaultNavigationBarType() { return 4; }
    static QColor defaultNavigationBarColor();
    static QColor defaultNavigationBarTextColor();
    static int defaultToolBarType() { return 2; }
    static QColor defaultToolBarColor();
    static QColor defaultToolBarTextColor();
    static QColor defaultToolBarSelectedColor();
    static int defaultTabBarType() { return 2; }
    static QColor defaultTabBarColor();
    static QColor defaultTabBarTextColor();
    static QColor defaultTabBarSelectedColor();

    // The system font of the simulated controls, plain and bold.
    static QFont defaultFontWithSize(int size);
    static QFont defaultBoldFontWithSize(int size);

    // Loads every field; missing keys give the defaults (no picture), types
    // outside their range are brought back into it.
    void setThemeSettings(const QVariantMap& settings);
    // The four types always, each colour only when it is set.
    QVariantMap themeSettings() const;

    int statusBarType() const { return m_statusBarType; }
    void setStatusBarType(int value) { m_statusBarType = value; }
    int navigationBarType() const { return m_navigationBarType; }
    void setNavigationBarType(int value) { m_navigationBarType = value; }
    QColor navigationBarColor() const { return m_navigationBarColor; }
    void setNavigationBarColor(const QColor& value) { m_navigationBarColor = value; }
    QColor navigationBarTextColor() const { return m_navigationBarTextColor; }
    void setNavigationBarTextColor(const QColor& value) { m_navigationBarTextColor = value; }
    // The navigation bars' picture for single-resolution screens
    // ("navbar.png"); its double-resolution one has "@2x" before the extension.
    QString navBarImageName() const { return m_navBarImageName; }
    static QString retinaImageName(const QString& name);
    void setNavBarImageName(const QString& value) { m_navBarImageName = value; }
    int toolbarType() const { return m_toolbarType; }
    void setToolbarType(int value) { m_toolbarType = value; }
    QColor toolbarTintColor() const { return m_toolbarTintColor; }
    void setToolbarTintColor(const QColor& value) { m_toolbarTintColor = value; }
    QColor toolbarTextColor() const { return m_toolbarTextColor; }
    void setToolbarTextColor(const QColor& value) { m_toolbarTextColor = value; }
    QColor toolbarSelectedColor() const { return m_toolbarSelectedColor; }
    void setToolbarSelectedColor(const QColor& value) { m_toolbarSelectedColor = value; }
    int tabbarType() const { return m_tabbarType; }
    void setTabbarType(int value) { m_tabbarType = value; }
    QColor tabbarTintColor() const { return m_tabbarTintColor; }
    void setTabbarTintColor(const QColor& value) { m_tabbarTintColor = value; }
    QColor tabbarTextColor() const { return m_tabbarTextColor; }
    void setTabbarTextColor(const QColor& value) { m_tabbarTextColor = value; }
    QColor tabbarSelectedColor() const { return m_tabbarSelectedColor; }
    void setTabbarSelectedColor(const QColor& value) { m_tabbarSelectedColor = value; }

private:
    int m_statusBarType = 0;
    int m_navigationBarType = 0;
    QColor m_navigationBarColor;
    QColor m_navigationBarTextColor;
    QString m_navBarImageName;
    int m_toolbarType = 0;
    QColor m_toolbarTintColor;
    QColor m_toolbarTextColor;
    QColor m_toolbarSelectedColor;
    int m_tabbarType = 0;
    QColor m_tabbarTintColor;
    QColor m_tabbarTextColor;
    QColor m_tabbarSelectedColor;
};
