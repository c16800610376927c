/*
 * Shows a Facebook module's page name in the text field it inherits and a filter pop-up under it.
 * setItem fills both from the module without calling their actions. The inherited field action
 * runs changeAccountName, which stores the typed text as both the account name and the page id and
 * does not redraw. The pop-up's action stores the chosen filter tag and redraws the module.
 */
#include "Inspectors/InspectorFacebookController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleFacebook.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QComboBox>
#include <QLineEdit>

InspectorFacebookController::InspectorFacebookController()
    : InspectorSimpleTextController(QStringLiteral("InspectorFacebook"), "INSPECTOR_FACEBOOK_PAGE",
                                    QStringLiteral("AccountName"))
{
    // The layout "InspectorFacebook": the page's field, then the filter below it.
    m_view->setFrameSize(QSizeF(m_view->width(), 128));
    // Below the inherited field; the body was grown to 128 above to make room.
    InspectorLayout::label(Localized("INSPECTOR_FACEBOOK_FILTER"), QRect(16, 72, 228, 20), m_view);
    m_oFilterType = InspectorLayout::popup(QRect(16, 94, 228, 26), m_view, QStringLiteral("FilterType"));
    // Item data is the filter tag the module stores: 0 feed, 1 events, 2 albums.
    m_oFilterType->addItem(Localized("INSPECTOR_FACEBOOK_FEED"), 0);
    m_oFilterType->addItem(Localized("INSPECTOR_FACEBOOK_EVENTS"), 1);
    m_oFilterType->addItem(Localized("INSPECTOR_FACEBOOK_ALBUMS"), 2);
    // activated is emitted only by a user choice, so selecting the tag in setItem does not store
    // it back.
    connect(m_oFilterType, &QComboBox::activated, this, [this] { changeFilterType(); });
    InspectorLayout::shared<InspectorFacebookController>() = this;
}

InspectorFacebookController* InspectorFacebookController::sharedController()
{
    return InspectorLayout::sharedController<InspectorFacebookController>();
}

void InspectorFacebookController::setItem(OneModule* module)
{
    // Any module is kept, even one that is not Facebook; the casts in the actions then find
    // nothing to change.
    setModule(module);
    const auto* facebook = dynamic_cast<ModuleFacebook*>(module);
    m_field->setText(facebook ? facebook->accountName() : QString());
    // -1, used when the module is not Facebook, is a tag no item carries.
    InspectorLayout::selectTag(m_oFilterType, facebook ? facebook->filterType() : -1);
}

void InspectorFacebookController::changeAccountName()
{
    auto* facebook = dynamic_cast<ModuleFacebook*>(m_module.data());
    if (!facebook)
        return;
    const QString typed = InspectorLayout::typedText(m_field);
    // The name is stored exactly as typed.
    facebook->setAccountName(typed);
    // The module keeps only the text's last path component as the id.
    facebook->setPageID(typed);
}

void InspectorFacebookController::changeFilterType()
{
    auto* facebook = dynamic_cast<ModuleFacebook*>(m_module.data());
    // currentIndex is -1 when nothing is selected, so no tag is stored.
    if (!facebook || m_oFilterType->currentIndex() < 0)
        return;
    facebook->setFilterType(m_oFilterType->currentData().toInt());
    facebook->refresh();
}
