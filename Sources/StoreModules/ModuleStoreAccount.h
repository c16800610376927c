#pragma once

#include "App/OneModule.h"

#include <memory>

class MyGenericStoreUserInfos;

// The account page of the shop's customer, with the fixed list of the
// customer's services. It keeps the base settings only.
class ModuleStoreAccount : public OneModule {
public:
    ModuleStoreAccount();
    ~ModuleStoreAccount() override;

    QString identifier() const override { return QStringLiteral("ModuleStoreAccount"); }
    QString defaultPage() const override { return QStringLiteral("PageStoreUserInfos"); }
    // The account page, whatever the index.
    QString pageAtIndex(qint32 index) const override;
    // Read: a new screen on the main page identifier (the account page when none).
    // The base keys, and the keys of the dictionary that nothing here reads, as given.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Changes the identifier written, not the page of the screen already made.
    void setPageTemplate(const QString& pageIdentifier) override;
    void refresh() override;
    void applyTheme(const QVariantMap& theme) override;

    MyGenericStoreUserInfos* genericUserInfos() const { return m_genericUserInfos.get(); }
    void setGenericUserInfos(std::shared_ptr<MyGenericStoreUserInfos> screen) { m_genericUserInfos = std::move(screen); }

private:
    QVariantMap m_carried;
    std::shared_ptr<MyGenericStoreUserInfos> m_genericUserInfos;
};
