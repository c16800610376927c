/*
 * Builds the shop section with a currency pop-up and a delivery pop-up, both filled once in the
 * constructor. setStore keeps the module and runs refreshUI, which selects the module's values
 * with both pop-ups' signals blocked; the user's choices then reach changeCurrency and
 * changeDelivery, which write the code's text and the item's index straight into the module. A
 * module that is not a ModuleStore is treated as none.
 */
#include "Inspectors/InspectorStoreController.h"

#include "Inspectors/InspectorLayout.h"
#include "Platform/Localized.h"
#include "Platform/View.h"
#include "Store/GlobalSettingsManager.h"
#include "StoreModules/ModuleStore.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Their index is what the module stores: append, never reorder.
const char* const kDeliveryModes[] = {"STORE_DELIVERY_BOTH", "STORE_DELIVERY_ONLY", "STORE_DELIVERY_TAKE_AWAY"};

}

InspectorStoreController::InspectorStoreController()
{
    // The layout "InspectorStore": a caption over each pop-up.
    m_oView = InspectorLayout::body(128);
    m_oView->setObjectName(QStringLiteral("InspectorStore"));
    // Each caption sits 22 above its pop-up: 8 and 30, then 66 and 88, the last pop-up ending at
    // 114 inside the body's 128.
    InspectorLayout::label(Localized(QStringLiteral("STORE_CURRENCY")), QRect(16, 8, 228, 20), m_oView);
    m_oPopUpCurrency = InspectorLayout::popup(QRect(16, 30, 228, 26), m_oView, QStringLiteral("CurrencyPopUp"));
    InspectorLayout::label(Localized(QStringLiteral("STORE_DEFAULT_DELIVERY")), QRect(16, 66, 228, 20), m_oView);
    m_oPopUpDelivery = InspectorLayout::popup(QRect(16, 88, 228, 26), m_oView, QStringLiteral("DeliveryPopUp"));

    InspectorLayout::shared<InspectorStoreController>() = this;
    // The codes in the order the currency table gives them.
    m_oPopUpCurrency->clear();
    // QMap keeps its keys sorted, so the codes appear alphabetically; the map's values are not
    // used here.
    const QVariantMap currencies = GlobalSettingsManager::currencies_ISO_4217();
    for (auto it = currencies.keyBegin(); it != currencies.keyEnd(); ++it)
        m_oPopUpCurrency->addItem(*it);
    // Items are added in the array's order, so item i is the mode stored as i.
    for (const char* mode : kDeliveryModes)
        m_oPopUpDelivery->addItem(Localized(QString::fromLatin1(mode)));

    // Only the user's choices are actions; refreshUI selects without sending any.
    QObject::connect(m_oPopUpCurrency, &QComboBox::activated, this, [this](int) { changeCurrency(); });
    QObject::connect(m_oPopUpDelivery, &QComboBox::activated, this, [this](int) { changeDelivery(); });
}

InspectorStoreController::~InspectorStoreController()
{
    delete m_oView;
}

InspectorStoreController* InspectorStoreController::sharedController()
{
    return InspectorLayout::sharedController<InspectorStoreController>();
}

QWidget* InspectorStoreController::view() const
{
    return m_oView;
}

ModuleStore* InspectorStoreController::module() const
{
    return dynamic_cast<ModuleStore*>(m_module.data());
}

void InspectorStoreController::setStore(OneModule* module)
{
    // setModule, by contrast, keeps the module without touching the pop-ups.
    m_module = module;
    refreshUI();
}

void InspectorStoreController::refreshUI()
{
    const ModuleStore* shop = module();
    // Blocked so that selecting sends no currentIndexChanged to other listeners; activated is not
    // sent for these calls anyway.
    const QSignalBlocker currency(m_oPopUpCurrency);
    const QSignalBlocker delivery(m_oPopUpDelivery);
    // The module answers "USD" until a code is chosen, and keeps storing none.
    m_oPopUpCurrency->setCurrentIndex(m_oPopUpCurrency->findText(shop ? shop->currencyCode() : QStringLiteral("USD")));
    // An index past the items selects none.
    const qint32 mode = shop ? shop->defaultStoreDelivery() : 0;
    // For example mode 2 selects take-away only, while 3 or -1 clears the selection.
    m_oPopUpDelivery->setCurrentIndex(mode >= 0 && mode < m_oPopUpDelivery->count() ? mode : -1);
}

void InspectorStoreController::changeCurrency()
{
    // With no item selected, as after a code missing from the list, nothing is stored.
    if (ModuleStore* shop = module(); shop && m_oPopUpCurrency->currentIndex() >= 0)
        shop->setCurrencyCode(m_oPopUpCurrency->currentText());
}

void InspectorStoreController::changeDelivery()
{
    if (ModuleStore* shop = module(); shop && m_oPopUpDelivery->currentIndex() >= 0)
        shop->setDefaultStoreDelivery(m_oPopUpDelivery->currentIndex());
}
