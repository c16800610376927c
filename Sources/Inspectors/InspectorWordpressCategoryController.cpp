/*
 * Shows the categories of a WordPress category module in a pop-up and writes the chosen one back
 * by name. setItem and every "WPCategoriesReceived" notification refill the pop-up from the
 * module's category list and reselect the module's category by title. Choosing an item stores its
 * title as the category name and restarts the module's data manager.
 */
#include "Inspectors/InspectorWordpressCategoryController.h"

#include "Inspectors/InspectorLayout.h"
#include "Modules/ModuleWordpressCategory.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"

#include <QComboBox>

InspectorWordpressCategoryController::InspectorWordpressCategoryController()
{
    m_view = InspectorLayout::body(72);
    m_view->setObjectName(QStringLiteral("InspectorWordpressCategory"));
    InspectorLayout::label(Localized("INSPECTOR_WORDPRESS_CATEGORY"), QRect(16, 10, 228, 20), m_view);
    m_oPopupButton = InspectorLayout::popup(QRect(16, 32, 228, 26), m_view, QStringLiteral("Categories"));
    connect(m_oPopupButton, &QComboBox::activated, this, [this] { changePopupButton(); });
    // The sender and payload of the notification are ignored: any post refills the list from the
    // module kept here.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("WPCategoriesReceived"),
                                                    [this](QObject*, const QVariantMap&) { wpCategoriesReceived(); });
    InspectorLayout::shared<InspectorWordpressCategoryController>() = this;
}

InspectorWordpressCategoryController::~InspectorWordpressCategoryController()
{
    delete m_view;
}

InspectorWordpressCategoryController* InspectorWordpressCategoryController::sharedController()
{
    return InspectorLayout::sharedController<InspectorWordpressCategoryController>();
}

QWidget* InspectorWordpressCategoryController::view() const
{
    return m_view;
}

ModuleWordpressCategory* InspectorWordpressCategoryController::module() const
{
    return m_module;
}

void InspectorWordpressCategoryController::setModule(ModuleWordpressCategory* module)
{
    m_module = module;
}

void InspectorWordpressCategoryController::setItem(OneModule* module)
{
    // dynamic_cast gives null for any other kind of module, which leaves the pop-up empty.
    setModule(dynamic_cast<ModuleWordpressCategory*>(module));
    refreshCategories();
}

void InspectorWordpressCategoryController::refreshCategories()
{
    // The pop-up is cleared first, so no module, or a module without categories, leaves it empty.
    m_oPopupButton->clear();
    if (!m_module)
        return;
    for (const QVariant& entry : m_module->categories()) {
        const QVariantMap category = entry.toMap();
        // Each item carries the category id as its data, or 0 when the entry gives none.
        m_oPopupButton->addItem(category.value(QStringLiteral("categoryName")).toString(),
                                WordpressModule::categoryIDOf(category).value_or(0));
    }
    // findText gives -1 when no title matches exactly, and setCurrentIndex(-1) then selects
    // nothing.
    m_oPopupButton->setCurrentIndex(m_oPopupButton->findText(m_module->wordpressCategoryName(), Qt::MatchExactly));
}

void InspectorWordpressCategoryController::changePopupButton()
{
    // An index of -1 means the pop-up is empty or nothing is chosen, so nothing is stored.
    if (!m_module || m_oPopupButton->currentIndex() < 0)
        return;
    m_module->setWordpressCategoryName(m_oPopupButton->currentText());
    // The data manager is restarted after the name is stored, so it fetches with the new category.
    m_module->restartDataManager();
}
