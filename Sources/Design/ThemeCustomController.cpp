#include "Design/ThemeCustomController.h"

#include "App/MainWindowController.h"
#include "App/TemplateManager.h"
#include "Design/ThemeStyleController.h"
#include "Inspectors/OVInspectorViewContainer.h"
#include "Inspectors/OVInspectorWithHeaderView.h"
#include "Inspectors/TemplateController.h"
#include "Platform/ScrollView.h"

namespace {

QPointer<ThemeCustomController>& shared()
{
    static QPointer<ThemeCustomController> instance;
    return instance;
}

}

ThemeCustomController::ThemeCustomController()
{
    // The layout "ThemeCustom": a scrolling column of sections.
    m_view = new ScrollView(QRectF(0, 0, 260, 400));
    m_view->setObjectName(QStringLiteral("ThemeCustom"));
    m_view->setHasHorizontalScroller(false);
    m_view->contentView()->setBackgroundColor(QColor(243, 244, 246));
    m_oContainerView = new OVInspectorViewContainer(QRectF(0, 0, 260, 0));
    m_view->setDocumentView(m_oContainerView);
    ClipView* clip = m_view->contentView();
    connect(clip, &View::frameChanged, m_oContainerView, [clip, container = m_oContainerView.data()] {
        container->setFrame(QRectF(container->frame().topLeft(), QSizeF(clip->frame().width(), container->frame().height())));
    });

    shared() = this;
    m_styleController = std::make_unique<ThemeStyleController>();
    m_oContainerView->removeAllInspectorViews();
    m_inspectorNavBar = new OVInspectorWithHeaderView();
    m_inspectorNavBar->setName(QStringLiteral("Global colors"));
    m_inspectorNavBar->setBody(m_styleController->view());
    m_inspectorNavBar->setIndex(0);
    m_oContainerView->addInspectorView(m_inspectorNavBar, true);
}

ThemeCustomController::~ThemeCustomController()
{
    // The sections hand their bodies back to their inspectors, which destroy them.
    if (m_oContainerView)
        m_oContainerView->removeAllInspectorViews();
    delete m_view;
}

ThemeCustomController* ThemeCustomController::sharedController()
{
    return shared();
}

QWidget* ThemeCustomController::view() const
{
    return m_view;
}

void ThemeCustomController::setItem()
{
    m_styleController->setItem();
}

void ThemeCustomController::applyTheme()
{
    MainWindowController* window = MainWindowController::existingController();
    TemplateController* controller = window ? window->templateController() : nullptr;
    if (TemplateManager* manager = controller ? controller->templateManager() : nullptr)
        manager->applyTheme();
}
