#pragma once

#include "App/OneModule.h"
#include "Platform/Error.h"

#include <optional>

// What belongs to the generated app as a whole: its icon, its two launch
// pictures, its bundle identifier and store id, and its analytics keys.
// Always the first module, always "UUID-SplashScreen"; it owns the splash page
// and writes the icon and launch PNGs the app needs into the project's images
// folder before a device test or publishing.
class ModuleSplashscreen : public OneModule {
public:
    QString identifier() const override { return QStringLiteral("ModuleSplashscreen"); }
    QString defaultPage() const override { return QStringLiteral("SplashScreen"); }
    QString pageAtIndex(qint32) const override { return QStringLiteral("UUID-SplashScreen"); }

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // The launch pictures to the splash page, which shows the one for the device.
    void refresh() override;

    // Each writes its set of files, replacing earlier ones; a picture that is
    // named but cannot be read, or a file that cannot be written, stops the
    // run with an error naming it. No name set writes nothing and is no error:
    // the publishing checks ask for the pictures.
    std::optional<Error> generateIcons() const;
    std::optional<Error> generateSplashScreens() const;

    // The icon files' edge lengths and the launch files, in the order written.
    static const QList<int>& iconSizes();
    static QString iconFileName(int size);

    QString pageMain() const { return m_pageMain; }
    QString iconName() const { return m_iconName; }
    void setIconName(const QString& name) { m_iconName = name; }
    QString iPhone4ImageName() const { return m_iPhone4ImageName; }
    void setIPhone4ImageName(const QString& name) { m_iPhone4ImageName = name; }
    QString iPhone6PlusImageName() const { return m_iPhone6PlusImageName; }
    void setIPhone6PlusImageName(const QString& name) { m_iPhone6PlusImageName = name; }
    QString appIdentifier() const { return m_appIdentifier; }
    void setAppIdentifier(const QString& value) { m_appIdentifier = value; }
    QString appStoreID() const { return m_appStoreID; }
    void setAppStoreID(const QString& value) { m_appStoreID = value; }
    QString flurryAppKey() const { return m_flurryAppKey; }
    void setFlurryAppKey(const QString& value) { m_flurryAppKey = value; }
    QString googleAnalyticsTrackingID() const { return m_googleAnalyticsTrackingID; }
    void setGoogleAnalyticsTrackingID(const QString& value) { m_googleAnalyticsTrackingID = value; }

private:
    static const QList<std::pair<const char*, QString ModuleSplashscreen::*>>& keyedFields();

    QString m_pageMain;
    QString m_iconName;
    QString m_iPhone4ImageName;
    QString m_iPhone6PlusImageName;
    QString m_appIdentifier;
    QString m_appStoreID;
    QString m_flurryAppKey;
    QString m_googleAnalyticsTrackingID;
    QVariantMap m_earlierKeys;
};
