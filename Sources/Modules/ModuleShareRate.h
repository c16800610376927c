#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericShareRate;

// The app's about page: icon, name, version and the copyright line the user
// types. Everything it shows comes from its settings and the project.
class ModuleShareRate : public OneModule {
public:
    ModuleShareRate();
    ~ModuleShareRate() override;

    QString identifier() const override { return QStringLiteral("ModuleShareRate"); }
    QString defaultPage() const override { return QStringLiteral("PageShareRate"); }
    // The screen's page, whatever the index.
    QString pageAtIndex(qint32 index) const override;

    // The base keys, with "Copyright" when the line is set.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Fills the page again (the inspector sets the copyright line, then refreshes).
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    // Null when unset.
    QString copyright() const { return m_copyright; }
    void setCopyright(const QString& copyright) { m_copyright = copyright; }

    MyGenericShareRate* genericAbout() const { return m_genericAbout.get(); }

private:
    QString m_copyright;
    std::unique_ptr<MyGenericShareRate> m_genericAbout;
    QVariantMap m_carried;
};
