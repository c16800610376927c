#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericShareRate;

// A mail page that shows the about screen on a page of its own, "PageAbout",
// for which no page template exists: the page is an empty screen whose header
// carries the module's title. It reaches a project only through a template.
class ModuleMail : public OneModule {
public:
    ModuleMail();
    ~ModuleMail() override;

    QString identifier() const override { return QStringLiteral("ModuleMail"); }
    QString defaultPage() const override { return QStringLiteral("PageAbout"); }
    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    // The base keys only (and the keys carried through).
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    MyGenericShareRate* genericAbout() const { return m_genericAbout.get(); }

private:
    std::unique_ptr<MyGenericShareRate> m_genericAbout;
    QVariantMap m_carried;
};
