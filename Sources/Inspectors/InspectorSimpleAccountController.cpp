/*
 * Edits the account name of video and 500px modules through the shared one-field layout. Two
 * helpers reach the module's account getter and setter by its dynamic type; setItem reads through
 * them and the field's action writes through them, both on the module given earlier with
 * setModule.
 */
#include "Inspectors/InspectorSimpleAccountController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/Module500px.h"
#include "Modules/VideoModule.h"

#include <QLineEdit>

namespace {

// The kinds this section edits, each with an account of its own.
QString accountOf(OneModule* module)
{
    // VideoModule is tried first; a module of neither kind has no account, so the field shows
    // empty text.
    if (const auto* video = dynamic_cast<VideoModule*>(module))
        return video->accountName();
    if (const auto* photos = dynamic_cast<Module500px*>(module))
        return photos->accountName();
    return {};
}

void setAccountOf(OneModule* module, const QString& account)
{
    // Any other kind of module ignores the text.
    if (auto* video = dynamic_cast<VideoModule*>(module))
        video->setAccountName(account);
    else if (auto* photos = dynamic_cast<Module500px*>(module))
        photos->setAccountName(account);
}

}

InspectorSimpleAccountController::InspectorSimpleAccountController()
    : InspectorSimpleTextController(QStringLiteral("InspectorSimpleAccount"), "INSPECTOR_ACCOUNT_NAME",
                                    QStringLiteral("AccountName"))
{
    InspectorLayout::shared<InspectorSimpleAccountController>() = this;
}

InspectorSimpleAccountController* InspectorSimpleAccountController::sharedController()
{
    return InspectorLayout::sharedController<InspectorSimpleAccountController>();
}

void InspectorSimpleAccountController::setItem()
{
    m_field->setText(accountOf(m_module));
}

void InspectorSimpleAccountController::changeAccountName()
{
    setAccountOf(m_module, InspectorLayout::typedText(m_field));
}
