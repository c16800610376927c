/*
 * Converts the shared theme between its fields and the settings dictionary. setThemeSettings()
 * reads each key through typeFrom() and colorFrom(), falls back to the class defaults, and folds
 * the navigation, tool and tab bar types into their ranges. themeSettings() writes the types as
 * integers and each valid colour as hexadecimal through hexFromColor(). The static defaults and
 * font helpers give the starting values for a fresh theme or a simulated control, and
 * retinaImageName() derives the double-resolution picture name stored beside the plain one.
 */
#include "App/OneCustomTheme.h"

#include <QFontDatabase>

namespace {

// Six hexadecimal digits, as the settings file keeps colours.
QColor colorFromHex(const QString& text)
{
    // Strips one leading "#" or "0x" prefix; the prefix test ignores case.
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits.remove(0, 2);
    // Text that is empty after the prefix, such as "#" alone, gives an invalid QColor, which
    // themeSettings() later leaves out.
    if (digits.isEmpty())
        return {};
    bool ok = false;
    // Only the last six digits are read, so "#1a2b3c" and "FF1A2B3C" both give 0x1A2B3C. Text that
    // does not parse as hexadecimal gives black, not an invalid colour.
    const uint value = digits.right(6).toUInt(&ok, 16);
    return QColor::fromRgb(ok ? value & 0xFFFFFF : 0);
}

QString hexFromColor(const QColor& color)
{
    // An invalid colour gives an empty string, which is how themeSettings() knows to omit the key.
    if (!color.isValid())
        return {};
    // Each channel is padded to two digits, so red 10, green 0 and blue 255 give "0A00FF".
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

int typeFrom(const QVariantMap& settings, const QString& key, int fallback)
{
    // Only a missing key takes the fallback; a present value that is not a number converts to 0.
    return settings.contains(key) ? settings.value(key).toInt() : fallback;
}

QColor colorFrom(const QVariantMap& settings, const QString& key, const QColor& fallback)
{
    // A present key always goes through colorFromHex(), so an empty stored value gives an invalid
    // colour instead of the fallback.
    return settings.contains(key) ? colorFromHex(settings.value(key).toString()) : fallback;
}

// The bar styles have two values; 0 counts as the first.
int barStyle(int type)
{
    // For example, 0 and 1 give 1, while 2, 7 or -1 all give 2.
    return type == 0 || type == 1 ? 1 : 2;
}

QColor grey146()
{
    return QColor::fromRgb(146, 146, 146);
}

QColor systemBlue()
{
    return QColor::fromRgb(0, 122, 255);
}

}

OneCustomTheme& OneCustomTheme::defaultTheme()
{
    // Created on the first call and shared by every caller until the program ends.
    static OneCustomTheme theme;
    return theme;
}

QColor OneCustomTheme::defaultNavigationBarColor() { return Qt::white; }
QColor OneCustomTheme::defaultNavigationBarTextColor() { return Qt::black; }
QColor OneCustomTheme::defaultToolBarColor() { return Qt::white; }
QColor OneCustomTheme::defaultToolBarTextColor() { return grey146(); }
QColor OneCustomTheme::defaultToolBarSelectedColor() { return systemBlue(); }
QColor OneCustomTheme::defaultTabBarColor() { return Qt::white; }
QColor OneCustomTheme::defaultTabBarTextColor() { return grey146(); }
QColor OneCustomTheme::defaultTabBarSelectedColor() { return systemBlue(); }

QFont OneCustomTheme::defaultFontWithSize(int size)
{
    // A size of zero or less keeps the system font's own size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Sizes are screen points of the simulated device, one pixel each in the
    // preview, not typographic points (which the display's DPI would enlarge).
    if (size > 0)
        font.setPixelSize(size);
    return font;
}

QFont OneCustomTheme::defaultBoldFontWithSize(int size)
{
    QFont font = defaultFontWithSize(size);
    font.setBold(true);
    return font;
}

void OneCustomTheme::setThemeSettings(const QVariantMap& settings)
{
    // The status bar type is taken as stored, with no range check.
    m_statusBarType = typeFrom(settings, QStringLiteral("StatusBarType"), defaultStatusBarType());
    m_navigationBarType = typeFrom(settings, QStringLiteral("NavigationBarType"), defaultNavigationBarType());
    // Any navigation type other than 2 becomes 4, so a stored 0 or 3 ends as 4.
    if (m_navigationBarType != 2)
        m_navigationBarType = 4;
    m_navigationBarColor = colorFrom(settings, QStringLiteral("NavigationBarColor"), defaultNavigationBarColor());
    m_navigationBarTextColor = colorFrom(settings, QStringLiteral("NavigationBarTextColor"), defaultNavigationBarTextColor());
    // Each project's own picture: another project's would name a file this one lacks.
    m_navBarImageName = settings.value(QStringLiteral("NavigationBarBackground")).toString();

    // Tool and tab bar types go through barStyle(), so the loaded value is always 1 or 2.
    m_toolbarType = barStyle(typeFrom(settings, QStringLiteral("ToolBarStyle"), defaultToolBarType()));
    m_toolbarTintColor = colorFrom(settings, QStringLiteral("ToolBarTintColor"), defaultToolBarColor());
    m_toolbarTextColor = colorFrom(settings, QStringLiteral("ToolBarTextTintColor"), defaultToolBarTextColor());
    m_toolbarSelectedColor = colorFrom(settings, QStringLiteral("ToolBarSelectedColor"), defaultToolBarSelectedColor());

    m_tabbarType = barStyle(typeFrom(settings, QStringLiteral("TabBarStyle"), defaultTabBarType()));
    m_tabbarTintColor = colorFrom(settings, QStringLiteral("TabBarTintColor"), defaultTabBarColor());
    m_tabbarTextColor = colorFrom(settings, QStringLiteral("TabBarTextTintColor"), defaultTabBarTextColor());
    m_tabbarSelectedColor = colorFrom(settings, QStringLiteral("TabBarSelectedColor"), defaultTabBarSelectedColor());
}

QVariantMap OneCustomTheme::themeSettings() const
{
    QVariantMap settings{
        {QStringLiteral("StatusBarType"), qint64(m_statusBarType)},
        {QStringLiteral("NavigationBarType"), qint64(m_navigationBarType)},
        {QStringLiteral("ToolBarStyle"), qint64(m_toolbarType)},
        {QStringLiteral("TabBarStyle"), qint64(m_tabbarType)},
    };
    const std::pair<const char*, const QColor*> colors[] = {
        {"NavigationBarColor", &m_navigationBarColor},
        {"NavigationBarTextColor", &m_navigationBarTextColor},
        {"ToolBarTintColor", &m_toolbarTintColor},
        {"ToolBarTextTintColor", &m_toolbarTextColor},
        {"ToolBarSelectedColor", &m_toolbarSelectedColor},
        {"TabBarTintColor", &m_tabbarTintColor},
        {"TabBarTextTintColor", &m_tabbarTextColor},
        {"TabBarSelectedColor", &m_tabbarSelectedColor},
    };
    // An invalid colour produces no key, so loading the result back gives colorFrom() its fallback
    // for that colour.
    for (const auto& [key, color] : colors) {
        const QString hex = hexFromColor(*color);
        if (!hex.isEmpty())
            settings.insert(QString::fromLatin1(key), hex);
    }
    // The screens' bars take the picture from these keys.
    if (!m_navBarImageName.isEmpty()) {
        settings.insert(QStringLiteral("NavigationBarBackground"), m_navBarImageName);
        // The double-resolution name is derived again on each save; setThemeSettings() never reads
        // it back.
        settings.insert(QStringLiteral("NavigationBarBackground-Retina"), retinaImageName(m_navBarImageName));
    }
    return settings;
}

QString OneCustomTheme::retinaImageName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name + QStringLiteral("@2x") : name.left(dot) + QStringLiteral("@2x") + name.mid(dot);
}
