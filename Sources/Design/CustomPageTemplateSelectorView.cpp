#include "Design/CustomPageTemplateSelectorView.h"

#include "Design/CustomPageTemplateSelectorViewDelegate.h"
#include "Extensions/GeometryFunctions.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
namespace custompagetemplateselectorview {
constexpr double kPitch = 120;
constexpr double kFirstX = 10;
constexpr double kWidth = 104;
constexpr double kHeight = 154;
const QColor kHighlight = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3); // dark grey
} // namespace custompagetemplateselectorview
} // namespace

CustomPageTemplateSelectorView::CustomPageTemplateSelectorView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void CustomPageTemplateSelectorView::refresh()
{
    setFrame(QRectF(0, 0, m_pageTemplates.size() * custompagetemplateselectorview::kPitch, frame().height()));
}

void CustomPageTemplateSelectorView::didSelectIndex(qint64 index)
{
    if (m_delegate)
        m_delegate->templateSelectorView(this, index);
}

void CustomPageTemplateSelectorView::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(bounds(), Qt::white);
    m_pageCoords.clear();
    double x = custompagetemplateselectorview::kFirstX;
    for (qint64 i = 0; i < m_pageTemplates.size(); ++i, x += custompagetemplateselectorview::kPitch) {
        PageTemplateView* thumbnail = m_pageTemplates.at(i).get();
        const double pictureHeight = thumbnail ? thumbnail->frame().height() : custompagetemplateselectorview::kHeight;
        const double y = bounds().height() - 4 - pictureHeight;
        const QRectF area(x, y, custompagetemplateselectorview::kWidth, custompagetemplateselectorview::kHeight);
        // Only what the repaint needs is drawn, but every rectangle is recorded for the clicks.
        if (thumbnail && area.adjusted(-2, -2, 2, 2).intersects(rect)) {
            thumbnail->picture().draw(painter, area, QRectF(0, 0, custompagetemplateselectorview::kWidth, custompagetemplateselectorview::kHeight), Image::Composite::SourceOver);
            if (i == m_selectedIndex)
                FrameRectWithWidth(painter, area.adjusted(-2, -2, 2, 2), 2, custompagetemplateselectorview::kHighlight);
        }
        m_pageCoords.append(QVariantMap{{"X", trunc32(x)}, {"Y", trunc32(y)}, {"W", 104}, {"H", 154}});
    }
}

void CustomPageTemplateSelectorView::mousePressEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    for (qint64 i = 0; i < m_pageCoords.size(); ++i)
        if (CellDictionaryContainsPoint(m_pageCoords.at(i).toMap(), point))
            didSelectIndex(i);
    View::mousePressEvent(event);
}
