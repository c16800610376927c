/*
 * Edits a browser module's start address through the inherited single-field page. setItem shows
 * the module's address, and the field's action converts the typed text; when the conversion
 * succeeds, the result is stored and the module refreshed.
 */
#include "Inspectors/InspectorWebBrowserController.h"

#include "Extensions/StringExtensions.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleBrowser.h"
#include "Platform/Localized.h"

#include <QLineEdit>

InspectorWebBrowserController::InspectorWebBrowserController()
    : InspectorSimpleTextController(QStringLiteral("InspectorWebBrowser"), "INSPECTOR_START_URL",
                                    QStringLiteral("StartURL"))
{
    // Registers this instance as the one sharedController hands out.
    InspectorLayout::shared<InspectorWebBrowserController>() = this;
}

InspectorWebBrowserController* InspectorWebBrowserController::sharedController()
{
    return InspectorLayout::sharedController<InspectorWebBrowserController>();
}

void InspectorWebBrowserController::setItem(OneModule* module)
{
    setModule(module);
    const auto* browser = dynamic_cast<ModuleBrowser*>(module);
    // A module that is no browser leaves the field empty instead of showing the previous module's
    // address.
    m_field->setText(browser ? browser->startURL() : QString());
}

void InspectorWebBrowserController::changeStartURL()
{
    auto* browser = dynamic_cast<ModuleBrowser*>(m_module.data());
    if (!browser)
        return;
    // When convertURL yields nothing, the alert below returns before the module is touched.
    const std::optional<QString> address = StringExtensions::convertURL(InspectorLayout::typedText(m_field));
    if (!address) {
        // Clearing the address while the field still shows it would lose it unseen.
        showInspectorAlert(Localized("INSPECTOR_START_URL_REFUSED"), Localized("INSPECTOR_START_URL_REFUSED_INFO"));
        return;
    }
    // The module is refreshed only after the new address is stored.
    browser->setStartURL(*address);
    browser->refresh();
}
