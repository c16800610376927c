#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericMapLocation;

// One place on a map page: its texts, its coordinate and the span of map
// shown around it, with the live-tracking switch of the map page. It fetches
// nothing; the map location inspector edits the place.
class ModuleMapLocation : public OneModule {
public:
    ModuleMapLocation();
    ~ModuleMapLocation() override;

    QString identifier() const override { return QStringLiteral("ModuleMapLocation"); }
    QString defaultPage() const override { return QStringLiteral("PageMapLocation"); }
    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    // The place under "DefaultAddress", its spans as the loaded map shows
    // them (the stored ones while it loads), and "LiveTracking". Changes
    // nothing in the module.
    QVariantMap settings() const override;
    // Makes a fresh screen and page; the map shows the place at the next refresh.
    void setSettings(const QVariantMap& settings) override;
    // Pins the place and shows its region.
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    bool liveTracking() const { return m_liveTracking; }
    void setLiveTracking(bool liveTracking) { m_liveTracking = liveTracking; }
    QString defaultTitle() const { return m_defaultTitle; }
    void setDefaultTitle(const QString& value) { m_defaultTitle = value; }
    QString defaultSubTitle() const { return m_defaultSubTitle; }
    void setDefaultSubTitle(const QString& value) { m_defaultSubTitle = value; }
    QString defaultAddress1() const { return m_defaultAddress1; }
    void setDefaultAddress1(const QString& value) { m_defaultAddress1 = value; }
    QString defaultAddress2() const { return m_defaultAddress2; }
    void setDefaultAddress2(const QString& value) { m_defaultAddress2 = value; }
    QString defaultZIP() const { return m_defaultZIP; }
    void setDefaultZIP(const QString& value) { m_defaultZIP = value; }
    QString defaultCity() const { return m_defaultCity; }
    void setDefaultCity(const QString& value) { m_defaultCity = value; }
    // Degrees.
    double defaultLatitude() const { return m_defaultLatitude; }
    void setDefaultLatitude(double value) { m_defaultLatitude = value; }
    double defaultLongitude() const { return m_defaultLongitude; }
    void setDefaultLongitude(double value) { m_defaultLongitude = value; }
    // The north-south and east-west spans of the map around the place.
    double defaultLatitudeDelta() const { return m_defaultLatitudeDelta; }
    void setDefaultLatitudeDelta(double value) { m_defaultLatitudeDelta = value; }
    double defaultLongitudeDelta() const { return m_defaultLongitudeDelta; }
    void setDefaultLongitudeDelta(double value) { m_defaultLongitudeDelta = value; }

    MyGenericMapLocation* genericMapLocation() const { return m_genericMapLocation.get(); }

private:
    bool m_liveTracking = false;
    QString m_defaultTitle;
    QString m_defaultSubTitle;
    QString m_defaultAddress1;
    QString m_defaultAddress2;
    QString m_defaultZIP;
    QString m_defaultCity;
    double m_defaultLatitude = 0;
    double m_defaultLongitude = 0;
    double m_defaultLatitudeDelta = 0;
    double m_defaultLongitudeDelta = 0;
    std::unique_ptr<MyGenericMapLocation> m_genericMapLocation;
    QVariantMap m_carried;
};
