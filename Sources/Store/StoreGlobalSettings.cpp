/*
 * Builds the currency table and derives the shop's currency symbol from its code.
 * initGlobalSettings reads the table only after currencyCode has been set, and it clears any
 * earlier symbol first.
 */
#include "Store/StoreGlobalSettings.h"

QVariantMap StoreGlobalSettings::currencies_ISO_4217()
{
    // Symbol is inserted only when one is given, so contains("Symbol") separates the codes with a
    // symbol from those without.
    auto entry = [](const char* unit, const char* country, const QString& symbol = {}) {
        QVariantMap map{{"Unit", QString::fromUtf8(unit)}, {"Country", QString::fromUtf8(country)}};
        if (!symbol.isEmpty())
            map.insert("Symbol", symbol);
        return map;
    };
    return {
        {"USD", entry("dollar", "USA", QStringLiteral("$"))},
        {"EUR", entry("euro", "Europe", QStringLiteral("\u20AC"))},
        {"CHF", entry("franc", "Switzerland")},
        {"GBP", entry("pound", "United Kingdom", QStringLiteral("\u00A3"))},
        {"AUD", entry("dollar", "Autralia")},
        {"BRL", entry("real", "Brazil")},
        {"CNY", entry("yuan renminbi", "China")},
        {"JPY", entry("yen", "Japan")},
        {"KRW", entry("won", "South Korea")},
        {"MXN", entry("peso", "Mexico")},
        {"RUB", entry("rouble", "Russia")},
        {"TRY", entry("pound", "Turkey")},
    };
}

void StoreGlobalSettings::initGlobalSettings()
{
    // Cleared first, so a code changed to an unknown one, or to one without a symbol, does not
    // keep the old symbol.
    m_currencySymbol.reset();
    if (!m_currencyCode)
        return;
    // An unknown code yields an invalid variant whose toMap() is empty, so the symbol stays
    // absent. "CHF", for example, is listed but has no Symbol.
    const QVariantMap entry = currencies_ISO_4217().value(*m_currencyCode).toMap();
    if (entry.contains("Symbol"))
        m_currencySymbol = entry.value("Symbol").toString();
}
