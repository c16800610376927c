/*
 * Builds shop-wide settings, tax rates and web-shop settings from records already decoded from
 * JSON, each reader copying keys into a fresh entity through the StoreJSON helpers. The readers
 * share no state and can be called in any order.
 */
#include "Store/ImportGlobalSettings.h"

#include "Store/StoreJSON.h"

using namespace StoreJSON;

StoreGlobalSettingsPtr ImportGlobalSettings::importGlobalSettings(const QVariant& record)
{
    const QVariantMap json = object(record);
    auto settings = std::make_shared<StoreGlobalSettings>();
    settings->setSettingsId(text(json.value("objectId")));
    settings->setWelcomeActive(isOne(json.value("welcomeActive")));
    settings->setWelcomeMessage(text(json.value("welcomeMessage")));
    // value returns an invalid variant for a missing key, so a missing currency is never set, a
    // JSON null becomes "EUR", and any other value goes through text.
    const QVariant currency = json.value("currencyCode");
    if (currency.isValid())
        settings->setCurrencyCode(isNull(currency) ? std::optional<QString>("EUR") : text(currency));
    settings->setTaxesIncluded(isOne(json.value("taxesIncluded")));
    settings->setRewardProgramActive(isOne(json.value("rewardProgram")));
    // Runs after every field is set, so whatever it derives from them sees the values just read.
    settings->initGlobalSettings();
    return settings;
}

QList<StoreTaxRatePtr> ImportGlobalSettings::importTaxRates(const QVariant& records)
{
    QList<StoreTaxRatePtr> taxes;
    // Each element yields one rate, in input order: "value" is read as an integer, the id and name
    // as text.
    for (const QVariant& element : list(records)) {
        const QVariantMap json = object(element);
        auto tax = std::make_shared<StoreTaxRate>();
        tax->setObjectId(text(json.value("objectId")));
        tax->setValue(integer(json.value("value")));
        tax->setName(text(json.value("name")));
        taxes.append(std::move(tax));
    }
    return taxes;
}

StoreWebSettingsPtr ImportGlobalSettings::importWebStoreSettings(const QVariant& record)
{
    const QVariantMap json = object(record);
    auto settings = std::make_shared<StoreWebSettings>();
    // A flag only from a number or boolean: a text holding 1 leaves it off.
    const auto flag = [&json](const char* key, void (StoreWebSettings::*set)(bool), StoreWebSettings& target) {
        const QVariant value = json.value(QLatin1String(key));
        if (isNumber(value))
            (target.*set)(isOne(value));
    };
    settings->setObjectId(text(json.value("objectId")));
    settings->setTitleHeader(text(json.value("titleHeader")));
    settings->setDescriptionHeader(text(json.value("descriptionHeader")));
    settings->setCssFilename(text(json.value("cssFilename")));
    flag("categByCateg", &StoreWebSettings::setCategByCateg, *settings);
    flag("showImgByProduct", &StoreWebSettings::setShowImgByProduct, *settings);
    flag("inProduction", &StoreWebSettings::setInProduction, *settings);
    settings->setHeaderImage_1400_470_url(text(json.value("imgHeader_1400x470")));
    settings->setLogoTopMobile_59_23_url(text(json.value("logoTopMobile_59x23")));
    settings->setLogoTop_190_23_url(text(json.value("logoTop_190x23")));
    settings->setIconBrowser_url(text(json.value("iconBrowser")));
    return settings;
}
