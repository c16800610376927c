#pragma once

#include "StoreModules/StoreModuleBase.h"

// The shop of an app whose shop runs on a Prestashop web shop. The designer
// never contacts that shop: it keeps the shop's address and web-service key
// for the published app, and shows the shop's pages empty, always as a shop
// with categories. The key is a secret: it is written to the settings the
// published app reads, and never logged.
class ModulePrestashop : public StoreModuleBase {
public:
    ModulePrestashop();
    ~ModulePrestashop() override;

    QString identifier() const override { return QStringLiteral("ModulePrestashop"); }

    bool storeHasCategory() const override { return true; }
    QList<StoreCategoryPtr> orderedCategories() const override { return {}; }
    QList<StoreProductPtr> arrayRecords() const override { return {}; }

    QString storeURL() const { return m_storeURL; }
    void setStoreURL(const QString& value) { m_storeURL = value; }
    QString secretKey() const { return m_secretKey; }
    void setSecretKey(const QString& value) { m_secretKey = value; }

protected:
    QStringList ownKeys() const override;
    void readOwnSettings(const QVariantMap& settings) override;
    void writeOwnSettings(QVariantMap& dictionary) const override;
    // The pages stay empty: each says in one line where their content comes from.
    void refreshMoreScreens() override;

private:
    QString m_storeURL;
    QString m_secretKey;
};
