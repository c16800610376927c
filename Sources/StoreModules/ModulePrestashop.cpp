/*
 * Keeps a Prestashop shop's address and key through the settings hooks of StoreModuleBase, under
 * "StoreURL" and "SecretKey". Its shop has no categories or products to show, so refreshing gives
 * each screen a message in place of its missing content.
 */
#include "StoreModules/ModulePrestashop.h"

#include "Modules/MyGenericView.h"
#include "Modules/SettingsValues.h"
#include "Platform/Localized.h"

#include <QPointer>

namespace {

const QString kStoreURL = QStringLiteral("StoreURL");
const QString kSecretKey = QStringLiteral("SecretKey");

}

ModulePrestashop::ModulePrestashop() = default;

ModulePrestashop::~ModulePrestashop() = default;

QStringList ModulePrestashop::ownKeys() const
{
    return {kStoreURL, kSecretKey};
}

void ModulePrestashop::readOwnSettings(const QVariantMap& settings)
{
    m_storeURL = SettingsValues::text(settings, kStoreURL);
    m_secretKey = SettingsValues::text(settings, kSecretKey);
    // The shop's currency is the one its settings hold; none read means dollars, written as such.
    if (SettingsValues::text(settings, QStringLiteral("CurrencyCode")).isNull())
        setCurrencyCode(QStringLiteral("USD"));
}

void ModulePrestashop::writeOwnSettings(QVariantMap& dictionary) const
{
    // Only null fields are left out; an empty but non-null value is written.
    if (!m_storeURL.isNull())
        dictionary.insert(kStoreURL, m_storeURL);
    if (!m_secretKey.isNull())
        dictionary.insert(kSecretKey, m_secretKey);
}

void ModulePrestashop::refreshMoreScreens()
{
    // The screens may call the lambda after this method returns; the QPointer makes it return an
    // empty string once the module is gone.
    QPointer<ModulePrestashop> module(this);
    const auto said = [module]() -> QString {
        if (!module)
            return {};
        // The message is chosen when the lambda runs, so an address set later changes what it
        // says.
        return Localized(module->storeURL().isEmpty() ? QStringLiteral("ModuleNeedsPrestashopAddress")
                                                      : QStringLiteral("PrestashopShownWhenPublished"));
    };
    for (MyGenericView* screen : screens()) {
        if (screen)
            screen->refreshWithMissingLater(this, said);
    }
}
