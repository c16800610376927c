/*
 * Lets the user set a Flickr module's account name and choose photo sets or photostream. setItem
 * keeps the module only when it is a Flickr module and fills the field and pop-up without
 * triggering their actions. A new account name is stored and the module's data manager restarted;
 * a new kind is stored, the module redrawn with existing page alerts kept, and the workspace told
 * to refresh its display of the new feature.
 */
#include "Inspectors/InspectorFlickrController.h"

#include "Canvas/PageAlertsKept.h"
#include "Design/AppDesignController.h"
#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleFlickr.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QComboBox>
#include <QLineEdit>

InspectorFlickrController::InspectorFlickrController()
{
    // The layout "InspectorFlickr": the account field, then the kind pop-up.
    m_view = InspectorLayout::body(128);
    m_view->setObjectName(QStringLiteral("InspectorFlickr"));
    // The account field at y 10; the kind label and pop-up follow at 66 and 90.
    m_oFlickrAccountName = InspectorLayout::field(Localized("INSPECTOR_ACCOUNT_NAME"), 10, m_view);
    m_oFlickrAccountName->setObjectName(QStringLiteral("FlickrAccountName"));
    InspectorLayout::label(Localized("INSPECTOR_FLICKR_KIND"), QRect(16, 66, 228, 20), m_view);
    m_oFlickrType = InspectorLayout::popup(QRect(16, 90, 228, 26), m_view, QStringLiteral("FlickrType"));
    // Item data is the kind the module stores, read back as a tag in setItem and changeFlickrType.
    m_oFlickrType->addItem(Localized("INSPECTOR_FLICKR_SETS"), qint64(PhotoSets));
    m_oFlickrType->addItem(Localized("INSPECTOR_FLICKR_STREAM"), qint64(PhotoStream));
    InspectorLayout::onTextAction(m_oFlickrAccountName, [this] { changeFlickrAccountName(); });
    // activated fires only on a user choice, so setItem's selection does not call
    // changeFlickrType.
    connect(m_oFlickrType, &QComboBox::activated, this, [this] { changeFlickrType(); });
    InspectorLayout::shared<InspectorFlickrController>() = this;
}

InspectorFlickrController::~InspectorFlickrController()
{
    // Deletes the body and with it the field and pop-up parented to it.
    delete m_view;
}

InspectorFlickrController* InspectorFlickrController::sharedController()
{
    return InspectorLayout::sharedController<InspectorFlickrController>();
}

QWidget* InspectorFlickrController::view() const
{
    return m_view;
}

ModuleFlickr* InspectorFlickrController::module() const
{
    return m_module;
}

void InspectorFlickrController::setModule(ModuleFlickr* module)
{
    m_module = module;
}

void InspectorFlickrController::setItem(OneModule* module)
{
    // A module that is not Flickr leaves this null; the actions then do nothing.
    m_module = dynamic_cast<ModuleFlickr*>(module);
    m_oFlickrAccountName->setText(m_module ? m_module->flickrAccountName() : QString());
    // Without a module the pop-up shows photo sets.
    InspectorLayout::selectTag(m_oFlickrType, m_module ? m_module->flickrType() : PhotoSets);
}

void InspectorFlickrController::changeFlickrAccountName()
{
    if (!m_module)
        return;
    m_module->setFlickrAccountName(InspectorLayout::typedText(m_oFlickrAccountName));
    // Restarts the data manager so the new account's photos are fetched.
    m_module->restartDataManager();
}

void InspectorFlickrController::changeFlickrType()
{
    if (!m_module)
        return;
    // The tag was stored as qint64 and is narrowed back to the module's qint32 kind.
    m_module->setFlickrType(qint32(m_oFlickrType->currentData().toLongLong()));
    // The redraw fetches nothing: a page that already said its fetch failed keeps saying so.
    const PageAlertsKept kept(OneModule::openProject());
    // Runs after the kind is stored, so the redraw already uses the new kind.
    m_module->refresh();
    // The kind decides which screen is the module's first page.
    if (AppDesignController* workspace = AppDesignController::shareController())
        workspace->refreshDisplayNewFeature();
}
