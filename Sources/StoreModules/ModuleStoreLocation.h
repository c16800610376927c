#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericStoreLocation;

// The page that locates the shop. It keeps the base settings only; the
// page is always "PageStoreLocation", whatever the settings name.
class ModuleStoreLocation : public OneModule {
public:
    ModuleStoreLocation();
    ~ModuleStoreLocation() override;

    QString identifier() const override { return QStringLiteral("ModuleStoreLocation"); }
    QString defaultPage() const override { return QStringLiteral("PageStoreLocation"); }
    // The location page, whatever the index.
    QString pageAtIndex(qint32 index) const override;
    // The base keys, and the keys of the dictionary that nothing here reads, as given.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    MyGenericStoreLocation* genericLocation() const { return m_genericLocation.get(); }
    void setGenericLocation(std::unique_ptr<MyGenericStoreLocation> screen);

private:
    QVariantMap m_carried;
    std::unique_ptr<MyGenericStoreLocation> m_genericLocation;
};
