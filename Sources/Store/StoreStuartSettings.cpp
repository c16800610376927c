/*
 * Builds a Stuart account from one decoded JSON object. Each key is read on its own, so a missing,
 * null or oddly typed key affects only its own field. All fields except "active" go through
 * jsonText; "active" accepts a boolean or any value convertible to a number.
 */
#include "Store/StoreStuartSettings.h"

namespace {
namespace storestuartsettings {

// An absent key yields an invalid variant and a decoded JSON null yields a nullptr-typed one; both
// count as null here.
bool isJsonNull(const QVariant& value)
{
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// Texts are taken as they come; a number where a text belongs keeps its
// decimal form, and a list or object is no text at all.
std::optional<QString> jsonText(const QVariantMap& json, const char* key)
{
    const QVariant value = json.value(QLatin1String(key));
    if (isJsonNull(value) || value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    // A boolean comes out as "true" or "false", and the number 3 as "3".
    return value.toString();
}

} // namespace storestuartsettings
} // namespace

std::shared_ptr<StoreStuartSettings> StoreStuartSettings::importForJSON(const QVariantMap& json)
{
    // The object starts with every field at its default, so a key that is skipped below leaves
    // that default in place.
    auto settings = std::make_shared<StoreStuartSettings>();
    settings->setObjectId(storestuartsettings::jsonText(json, "objectId"));
    const QVariant active = json.value(QStringLiteral("active"));
    if (!storestuartsettings::isJsonNull(active))
        settings->setActive(active.typeId() == QMetaType::Bool ? active.toBool() : active.toDouble() != 0);
    settings->setStoreId(storestuartsettings::jsonText(json, "storeId"));
    settings->setClient_email(storestuartsettings::jsonText(json, "client_email"));
    settings->setApi_client(storestuartsettings::jsonText(json, "api_client"));
    settings->setApi_secret(storestuartsettings::jsonText(json, "api_secret"));
    settings->setPickupAddress_1(storestuartsettings::jsonText(json, "pickupAddress_1"));
    settings->setPickupAddress_2(storestuartsettings::jsonText(json, "pickupAddress_2"));
    settings->setPickupZipCode(storestuartsettings::jsonText(json, "pickupZipCode"));
    settings->setPickupCity(storestuartsettings::jsonText(json, "pickupCity"));
    return settings;
}
