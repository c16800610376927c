#pragma once

#include "Store/StorePromoCode.h"
#include "Store/StoreStore.h"
#include "Store/StoreTaxRate.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The settings every shop of the app shares: currency, taxes, promo codes,
// reward programme and welcome message, with the app's shops.
// Entities are held through StoreGlobalSettingsPtr: the shop, its editors and its
// previews share one object and edit it in place.
class StoreGlobalSettings {
public:
    // The known currencies by ISO 4217 letter code, each a dictionary of "Unit",
    // "Country" and, for three of them only, "Symbol". Built anew on each call.
    static QVariantMap currencies_ISO_4217();

    // Takes currencySymbol from the table by currencyCode; an unknown code or
    // one without a symbol leaves it absent.
    void initGlobalSettings();

    const std::optional<QString>& settingsId() const { return m_settingsId; }
    void setSettingsId(std::optional<QString> value) { m_settingsId = std::move(value); }
    const std::optional<QList<StoreStorePtr>>& stores() const { return m_stores; }
    void setStores(std::optional<QList<StoreStorePtr>> value) { m_stores = std::move(value); }
    qint32 currencyNumericCode() const { return m_currencyNumericCode; }
    void setCurrencyNumericCode(qint32 value) { m_currencyNumericCode = value; }
    const std::optional<QString>& currencyCode() const { return m_currencyCode; }
    void setCurrencyCode(std::optional<QString> value) { m_currencyCode = std::move(value); }
    const std::optional<QString>& currencySymbol() const { return m_currencySymbol; }
    void setCurrencySymbol(std::optional<QString> value) { m_currencySymbol = std::move(value); }
    bool taxesIncluded() const { return m_taxesIncluded; }
    void setTaxesIncluded(bool value) { m_taxesIncluded = value; }
    const std::optional<QList<StoreTaxRatePtr>>& taxes() const { return m_taxes; }
    void setTaxes(std::optional<QList<StoreTaxRatePtr>> value) { m_taxes = std::move(value); }
    const std::optional<QList<StorePromoCodePtr>>& promoCodes() const { return m_promoCodes; }
    void setPromoCodes(std::optional<QList<StorePromoCodePtr>> value) { m_promoCodes = std::move(value); }
    bool rewardProgramActive() const { return m_rewardProgramActive; }
    void setRewardProgramActive(bool value) { m_rewardProgramActive = value; }
    bool welcomeActive() const { return m_welcomeActive; }
    void setWelcomeActive(bool value) { m_welcomeActive = value; }
    const std::optional<QString>& welcomeMessage() const { return m_welcomeMessage; }
    void setWelcomeMessage(std::optional<QString> value) { m_welcomeMessage = std::move(value); }

private:
    std::optional<QString> m_settingsId;
    std::optional<QList<StoreStorePtr>> m_stores;
    qint32 m_currencyNumericCode = 0;
    std::optional<QString> m_currencyCode;
    std::optional<QString> m_currencySymbol;
    bool m_taxesIncluded = false;
    std::optional<QList<StoreTaxRatePtr>> m_taxes;
    std::optional<QList<StorePromoCodePtr>> m_promoCodes;
    bool m_rewardProgramActive = false;
    bool m_welcomeActive = false;
    std::optional<QString> m_welcomeMessage;
};

using StoreGlobalSettingsPtr = std::shared_ptr<StoreGlobalSettings>;
