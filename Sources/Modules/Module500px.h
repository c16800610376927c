#pragma once

#include "Modules/ScreenModule.h"

#include <optional>

class MyGeneric500px;

// The photos of one 500px user in a photo viewer. Every setSettings() makes
// a new screen and page and fetches; a new account name fetches at once.
class Module500px : public ScreenModule {
public:
    QString identifier() const override { return QStringLiteral("Module500px"); }
    QString defaultPage() const override { return QStringLiteral("PagePhotos"); }

    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;

    // A new fetch by the screen.
    void restartDataManager() override { startScreen(); }
    void refresh() override { refreshScreen(); }

    QString fiveHundredspxAccountName() const { return m_fiveHundredspxAccountName; }
    void setFiveHundredspxAccountName(const QString& name) { m_fiveHundredspxAccountName = name; }
    // The account of the simple-account inspector: setting it fetches at once.
    QString accountName() const { return m_fiveHundredspxAccountName; }
    void setAccountName(const QString& name);

    MyGeneric500px* genericPhotos() const;

private:
    QString m_fiveHundredspxAccountName;
    // The page settings as read, written back while the page does not exist.
    std::optional<QVariantMap> m_readViewSettings;
};
