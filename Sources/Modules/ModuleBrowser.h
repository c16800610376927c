#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericBrowser;

// One website shown inside the app: a page with a web view that loads the
// module's start address for real in the preview, under the module's title.
class ModuleBrowser : public OneModule {
public:
    ModuleBrowser();
    ~ModuleBrowser() override;

    QString identifier() const override { return QStringLiteral("ModuleBrowser"); }
    QString defaultPage() const override { return QStringLiteral("PageBrowser"); }
    QString pageAtIndex(qint32 index) const override;

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    void startDataManager() override { refresh(); }
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    // Null when none is set: the web view then loads nothing.
    QString startURL() const { return m_startURL; }
    void setStartURL(const QString& url) { m_startURL = url; }
    MyGenericBrowser* genericBrowser() const { return m_genericBrowser.get(); }

private:
    QString m_startURL;
    std::unique_ptr<MyGenericBrowser> m_genericBrowser;
};
