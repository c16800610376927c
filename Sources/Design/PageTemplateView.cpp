#include "Design/PageTemplateView.h"

#include "Design/PageTemplateCell.h"
#include "Design/PageTemplateContentView.h"

#include <QPainter>

PageTemplateView::PageTemplateView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
    , m_contentView(new PageTemplateContentView(QRectF(2, 2, 100, 150), this))
{
}

void PageTemplateView::setColor(const QColor& color)
{
    m_color = color;
    m_pictureRevision = -1;
    update();
}

void PageTemplateView::addTemplateCell(const PageTemplateCell* cell)
{
    m_contentView->addTemplateCell(cell);
}

const Image& PageTemplateView::picture()
{
    if (m_pictureRevision != m_contentView->revision() || m_pictureSize != frame().size()) {
        // The same picture as a snapshot of the view and its cells, painted
        // straight from them: the widgets' own rendering is several times slower.
        m_picture = Image::render(frame().size(), [this](QPainter& painter) {
            paintPage(painter);
            const QRectF area = m_contentView->frame();
            for (View* view : m_contentView->subviews()) {
                const auto* cell = qobject_cast<PageTemplateCell*>(view);
                if (!cell || cell->isHidden())
                    continue;
                const QRectF cellFrame = cell->frame().translated(area.topLeft());
                painter.save();
                painter.setClipRect(cellFrame.intersected(area));
                painter.translate(cellFrame.topLeft());
                cell->paint(painter);
                painter.restore();
            }
        });
        m_pictureRevision = m_contentView->revision();
        m_pictureSize = frame().size();
    }
    return m_picture;
}

void PageTemplateView::drawRect(QPainter& painter, const QRectF&)
{
    paintPage(painter);
}

void PageTemplateView::paintPage(QPainter& painter) const
{
    if (m_color.isValid())
        painter.fillRect(bounds(), PageTemplateCell::paintColor(m_color));
}

qint64 lastIndexOfPageIdentifier(const PageTemplateList& templates, const QString& identifier)
{
    for (qint64 i = templates.size() - 1; i >= 0; --i)
        if (templates.at(i) && templates.at(i)->pageIdentifier() == identifier)
            return i;
    return -1;
}
