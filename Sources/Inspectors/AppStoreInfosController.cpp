/*
 * Builds the panel for the two store identifiers and ties its fields to the splash-screen module.
 * Each keystroke writes the field's text into the module, and the end of an edit announces the
 * change to the inspector. setGlobalModule fills the fields and keeps the module; until a module
 * is set, typing changes nothing stored.
 */
#include "Inspectors/AppStoreInfosController.h"

#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleSplashscreen.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QLineEdit>

namespace {
namespace appstoreinfos {

QPointer<AppStoreInfosController>& shared()
{
    // The instance is a function-local static, so it exists from first use; being a QPointer, it
    // reads as null once that controller is deleted.
    static QPointer<AppStoreInfosController> instance;
    return instance;
}

} // namespace appstoreinfos
}

AppStoreInfosController::AppStoreInfosController()
{
    // The layout "AppStoreInfos": the two ids, one under the other.
    m_oView = InspectorLayout::body(130);
    m_oView->setObjectName(QStringLiteral("AppStoreInfos"));
    m_oAppIdentifier = InspectorLayout::field(Localized(QStringLiteral("APP_INFOS_APP_IDENTIFIER")), 12, m_oView);
    m_oAppIdentifier->setObjectName(QStringLiteral("AppIdentifier"));
    m_oAppIdentifier->setPlaceholderText(QStringLiteral("com.company.app"));
    m_oAppStoreID = InspectorLayout::field(Localized(QStringLiteral("APP_INFOS_APP_STORE_ID")), 70, m_oView);
    m_oAppStoreID->setObjectName(QStringLiteral("AppStoreID"));
    connect(m_oAppIdentifier, &QLineEdit::textEdited, this, [this] { changeAppIdentifier(); });
    connect(m_oAppStoreID, &QLineEdit::textEdited, this, [this] { changeAppStoreID(); });
    // Both fields share the same announcement when editing ends, on top of the writes made at each
    // keystroke.
    for (QLineEdit* field : {m_oAppIdentifier, m_oAppStoreID})
        connect(field, &QLineEdit::editingFinished, this, [this] { announceInspectorChange(this); });
    // The newest controller replaces any earlier one as the shared one.
    appstoreinfos::shared() = this;
}

AppStoreInfosController::~AppStoreInfosController()
{
    // Deleting through the QPointer does nothing if the view was already destroyed elsewhere,
    // since it then holds null.
    delete m_oView;
}

AppStoreInfosController* AppStoreInfosController::sharedController()
{
    return appstoreinfos::shared();
}

QWidget* AppStoreInfosController::view() const
{
    return m_oView;
}

void AppStoreInfosController::setGlobalModule(ModuleSplashscreen* module)
{
    // setText does not emit textEdited, so filling the fields never writes back into any module.
    m_oAppIdentifier->setText(module ? module->appIdentifier() : QString());
    m_oAppStoreID->setText(module ? module->appStoreID() : QString());
    m_module = module;
}

void AppStoreInfosController::changeAppIdentifier()
{
    if (m_module)
        m_module->setAppIdentifier(InspectorLayout::typedText(m_oAppIdentifier));
}

void AppStoreInfosController::changeAppStoreID()
{
    if (m_module)
        m_module->setAppStoreID(InspectorLayout::typedText(m_oAppStoreID));
}
