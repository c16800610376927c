/*
 * Fills a pop-up with the kept module's categories and sends the picked title to the delegate.
 * setItem and every "WPCategoriesReceived" notification both run refreshCategories, which rebuilds
 * the items from the module's categories(); the pop-up's activated signal, sent only for the
 * user's choices, runs changePopupButton. The module and the delegate are set apart, so the list
 * can come from one module while another is told.
 */
#include "Inspectors/InspectorSimpleListController.h"

#include "App/OneModule.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/InspectorSimpleListDelegate.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"
#include "Platform/View.h"

#include <QComboBox>

InspectorSimpleListController::InspectorSimpleListController()
{
    // The layout "InspectorSimpleList": a caption over the pop-up.
    m_view = InspectorLayout::body(72);
    m_view->setObjectName(QStringLiteral("InspectorSimpleList"));
    // The caption ends at 30 and the pop-up runs from 34 to 60, inside the body's 72.
    InspectorLayout::label(Localized("INSPECTOR_CATEGORY"), QRect(16, 10, 228, 20), m_view);
    m_oPopupButton = InspectorLayout::popup(QRect(16, 34, 228, 26), m_view, QStringLiteral("List"));
    connect(m_oPopupButton, &QComboBox::activated, this, [this] { changePopupButton(); });
    InspectorLayout::shared<InspectorSimpleListController>() = this;
    // The notification's sender and contents are ignored; the list is rebuilt from whatever module
    // is kept at that moment.
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("WPCategoriesReceived"),
                                                    [this](QObject*, const QVariantMap&) { refreshCategories(); });
}

InspectorSimpleListController::~InspectorSimpleListController()
{
    delete m_view;
}

InspectorSimpleListController* InspectorSimpleListController::sharedController()
{
    return InspectorLayout::sharedController<InspectorSimpleListController>();
}

QWidget* InspectorSimpleListController::view() const
{
    return m_view;
}

InspectorSimpleListDelegate* InspectorSimpleListController::delegate() const
{
    return dynamic_cast<InspectorSimpleListDelegate*>(m_delegate.data());
}

void InspectorSimpleListController::setItem(OneModule* module)
{
    m_module = module;
    refreshCategories();
}

void InspectorSimpleListController::refreshCategories()
{
    // With no module the pop-up keeps its former items.
    if (!m_module)
        return;
    // Blocked so that clearing and refilling send no index changes.
    const QSignalBlocker quiet(m_oPopupButton);
    m_oPopupButton->clear();
    for (const QVariant& entry : m_module->categories()) {
        const QVariantMap category = entry.toMap();
        // The id's whole-number part, whether it came as a number or as text.
        const QVariant id = category.value(QStringLiteral("categoryId"));
        bool whole = false;
        qint64 tag = id.toString().toLongLong(&whole);
        if (!whole)
            tag = qint64(id.toDouble());
        m_oPopupButton->addItem(category.value(QStringLiteral("categoryName")).toString(), tag);
    }
}

void InspectorSimpleListController::changePopupButton()
{
    if (InspectorSimpleListDelegate* listener = delegate())
        listener->inspector(this, m_oPopupButton->currentText());
}
