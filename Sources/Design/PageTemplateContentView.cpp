#include "Design/PageTemplateContentView.h"

#include "Design/PageTemplateCell.h"
#include "Extensions/GeometryFunctions.h"

PageTemplateContentView::PageTemplateContentView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void PageTemplateContentView::addTemplateCell(const PageTemplateCell* cell)
{
    if (!cell)
        return;
    const QRectF given = cell->frame();
    auto* copy = new PageTemplateCell(QRectF(given.x(), m_currentY, given.width(), given.height()), this);
    copy->setCellElements(cell->cellElements());
    copy->setColor(cell->color());
    m_currentY = trunc32(m_currentY + given.height());
    ++m_revision;
}
