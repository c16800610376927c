#include "Design/PageTemplateHeaderController.h"

#include "App/OneModule.h"
#include "Design/AppDesignController.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/View.h"

namespace {
namespace pagetemplateheader {

QPointer<PageTemplateHeaderController>& shared()
{
    static QPointer<PageTemplateHeaderController> instance;
    return instance;
}

void showFirstPageAnew()
{
    if (AppDesignController* workspace = AppDesignController::shareController())
        workspace->refreshDisplayNewFeature();
}

} // namespace pagetemplateheader
}

PageTemplateHeaderController::PageTemplateHeaderController()
{
    m_view = InspectorLayout::body(78);
    m_view->setObjectName(QStringLiteral("PageTemplateHeaderSelector"));
    m_controls = std::make_unique<HeaderItemsControls>(
        m_view, 8, [this] { changeHeaderCheckBox(); }, [this] { changeSlider(); });
    pagetemplateheader::shared() = this;
}

PageTemplateHeaderController::~PageTemplateHeaderController()
{
    delete m_view;
}

PageTemplateHeaderController* PageTemplateHeaderController::sharedController()
{
    if (!pagetemplateheader::shared())
        pagetemplateheader::shared() = new PageTemplateHeaderController; // kept for the whole run
    return pagetemplateheader::shared();
}

OneModule* PageTemplateHeaderController::module() const
{
    return m_module;
}

void PageTemplateHeaderController::setModule(OneModule* module)
{
    m_module = module;
}

QWidget* PageTemplateHeaderController::view() const
{
    return m_view;
}

void PageTemplateHeaderController::setPageTemplate(OneModule* module)
{
    m_module = module;
    m_controls->show(module ? module->pageHeaderType() : 0, module ? module->numberOfHeaderItems() : 0);
}

void PageTemplateHeaderController::changeHeaderCheckBox()
{
    if (!m_module)
        return;
    m_module->setPageHeaderType(m_controls->headerOn() ? 1 : 0);
    pagetemplateheader::showFirstPageAnew();
}

void PageTemplateHeaderController::changeSlider()
{
    const qint32 count = m_controls->takeCount();
    if (!m_module)
        return;
    m_module->setNumberOfHeaderItems(count);
    pagetemplateheader::showFirstPageAnew();
}
