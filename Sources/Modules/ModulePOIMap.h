#pragma once

#include "App/OneModule.h"

#include <memory>
#include <optional>

class MyGenericPOIMap;

// Places of interest of a catalog table ("TableName") on a map page.
class ModulePOIMap : public OneModule {
public:
    ModulePOIMap();
    ~ModulePOIMap() override;

    QString identifier() const override { return QStringLiteral("ModulePOIMap"); }
    QString defaultPage() const override { return QStringLiteral("PagePOIMap"); }
    // The map page, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void restartDataManager() override;
    void applyTheme(const QVariantMap& theme) override;

    MyGenericPOIMap* genericPOIMap() const { return m_genericPOIMap.get(); }

private:
    std::shared_ptr<MyGenericPOIMap> m_genericPOIMap;
    std::optional<QVariantMap> m_readPageSettings;
    QVariantMap m_carried;
};
