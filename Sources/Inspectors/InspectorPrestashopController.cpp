/*
 * Lays out two captioned fields, the second one masked. Each field's text is stored into a
 * Prestashop module when that field's text action fires. setPrestashop copies only the values the
 * module actually holds into the fields. A module of another kind is kept, but nothing is shown or
 * stored for it.
 */
#include "Inspectors/InspectorPrestashopController.h"

#include "Inspectors/InspectorLayout.h"
#include "Platform/Localized.h"
#include "Platform/View.h"
#include "StoreModules/ModulePrestashop.h"

#include <QLineEdit>

InspectorPrestashopController::InspectorPrestashopController()
{
    // The layout "InspectorPrestashop": the two fields under their captions.
    m_oView = InspectorLayout::body(132);
    m_oView->setObjectName(QStringLiteral("InspectorPrestashop"));
    // The second field sits at y 66, 58 below the first, inside the 132-high body.
    m_oStoreURL = InspectorLayout::field(Localized(QStringLiteral("PRESTASHOP_STORE_URL")), 8, m_oView);
    m_oStoreURL->setObjectName(QStringLiteral("StoreURLField"));
    m_oSecretKey = InspectorLayout::field(Localized(QStringLiteral("PRESTASHOP_SECRET_KEY")), 66, m_oView);
    m_oSecretKey->setObjectName(QStringLiteral("SecretKeyField"));
    m_oSecretKey->setEchoMode(QLineEdit::Password);
    InspectorLayout::onTextAction(m_oStoreURL, [this] { changeStoreURL(); });
    InspectorLayout::onTextAction(m_oSecretKey, [this] { changeSecretKey(); });
    // Registering here makes this instance the one sharedController returns.
    InspectorLayout::shared<InspectorPrestashopController>() = this;
}

InspectorPrestashopController::~InspectorPrestashopController()
{
    delete m_oView;
}

InspectorPrestashopController* InspectorPrestashopController::sharedController()
{
    return InspectorLayout::sharedController<InspectorPrestashopController>();
}

QWidget* InspectorPrestashopController::view() const
{
    return m_oView;
}

ModulePrestashop* InspectorPrestashopController::module() const
{
    return dynamic_cast<ModulePrestashop*>(m_module.data());
}

void InspectorPrestashopController::setPrestashop(OneModule* module)
{
    m_module = module;
    const ModulePrestashop* shop = this->module();
    if (!shop)
        return;
    // An empty value is a value; an absent one leaves the field alone.
    if (!shop->storeURL().isNull())
        m_oStoreURL->setText(shop->storeURL());
    // A null key keeps whatever the field already holds, including the previous module's key.
    if (!shop->secretKey().isNull())
        m_oSecretKey->setText(shop->secretKey());
}

void InspectorPrestashopController::changeStoreURL()
{
    if (ModulePrestashop* shop = module()) {
        shop->setStoreURL(InspectorLayout::typedText(m_oStoreURL));
        shop->refresh(); // the pages' note follows the address
    }
}

void InspectorPrestashopController::changeSecretKey()
{
    if (ModulePrestashop* shop = module())
        shop->setSecretKey(InspectorLayout::typedText(m_oSecretKey));
}
