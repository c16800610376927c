#include "Design/PageTemplatePictureSection.h"

#include "App/OneModule.h"
#include "Design/CustomPageTemplateSelector.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/View.h"

PageTemplatePictureSection::PageTemplatePictureSection(const QString& layoutName)
{
    // One row of thumbnails (160 high) over the picker's horizontal scroller.
    m_view = InspectorLayout::body(186);
    m_view->setObjectName(layoutName);
    m_oCustomView = new CustomPageTemplateSelector(QRectF(0, 4, 260, 178));
    m_oCustomView->setObjectName(QStringLiteral("PageTemplatePicker"));
    m_oCustomView->setAutoresizingMask(View::WidthSizable);
    m_view->addSubview(m_oCustomView);
    m_oCustomView->setDelegate(this);
}

PageTemplatePictureSection::~PageTemplatePictureSection()
{
    if (m_oCustomView)
        m_oCustomView->setDelegate(nullptr);
    delete m_view;
}

OneModule* PageTemplatePictureSection::module() const
{
    return m_module;
}

void PageTemplatePictureSection::setModule(OneModule* module)
{
    m_module = module;
}

QWidget* PageTemplatePictureSection::view() const
{
    return m_view;
}

void PageTemplatePictureSection::show(OneModule* module, const PageTemplateList& templates, qint64 index)
{
    m_module = module;
    m_offered = templates;
    m_oCustomView->setPageTemplates(templates);
    m_oCustomView->setSelectedIndex(index);
    m_oCustomView->refresh();
}

void PageTemplatePictureSection::highlight(qint64 index)
{
    m_oCustomView->setSelectedIndex(index);
    m_oCustomView->refresh();
}

bool PageTemplatePictureSection::isOwnPick(CustomPageTemplateSelector* selector, qint64 index) const
{
    return selector == m_oCustomView && index >= 0 && index < m_offered.size() && m_offered.at(index);
}

std::optional<QString> PageTemplatePictureSection::pickedIdentifier(CustomPageTemplateSelector* selector,
                                                                    qint64 index) const
{
    if (!isOwnPick(selector, index))
        return std::nullopt;
    return m_offered.at(index)->pageIdentifier();
}
