#pragma once

#include "Modules/MyGenericInfos.h"
#include "Modules/SinglePageModule.h"

#include <memory>

// An information page: a header picture, a formatted text and a background
// that the user sets in the inspectors. The page's look is kept in the
// module's settings under "MainPageSettings" and given back to the page that
// every setSettings() makes.
class ModuleInfos : public SinglePageModule {
public:
    ModuleInfos();
    ~ModuleInfos() override;

    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void applyTheme(const QVariantMap& theme) override;

    MyGenericInfos* genericInfos() const { return m_genericInfos.get(); }

protected:
    void createMainPage() override;

private:
    std::unique_ptr<MyGenericInfos> m_genericInfos;
};
