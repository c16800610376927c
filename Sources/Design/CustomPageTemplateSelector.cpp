#include "Design/CustomPageTemplateSelector.h"

#include "Design/CustomPageTemplateSelectorDelegate.h"
#include "Design/CustomPageTemplateSelectorView.h"
#include "Platform/ScrollView.h"

CustomPageTemplateSelector::CustomPageTemplateSelector(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    const QSizeF size = frame.size();
    m_scrollView = new ScrollView(QRectF(QPointF(0, 0), size), this);
    m_scrollView->setHasVerticalScroller(false);
    m_scrollView->setAutoresizingMask(WidthSizable | HeightSizable);
    m_selectorView = new CustomPageTemplateSelectorView(QRectF(0, 0, size.width(), 160));
    m_selectorView->setDelegate(this);
    m_scrollView->setDocumentView(m_selectorView);
}

void CustomPageTemplateSelector::refresh()
{
    m_selectorView->setPageTemplates(m_pageTemplates);
    m_selectorView->setSelectedIndex(m_selectedIndex);
    m_selectorView->refresh();
    m_selectorView->setNeedsDisplay();
}

void CustomPageTemplateSelector::templateSelectorView(CustomPageTemplateSelectorView*, qint64 index)
{
    if (m_delegate)
        m_delegate->templateSelector(this, index);
}
