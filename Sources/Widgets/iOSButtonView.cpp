#include "Widgets/iOSButtonView.h"

#include "Canvas/CanvasProject.h"
#include "Extensions/GeometryFunctions.h"
#include "Widgets/ButtonCaption.h"

#include <QPainterPath>

namespace {
namespace buttonview {

// Width of the fixed ends of a sliced background; the stretched column is
// the one just past the left end's first column.
constexpr double capWidth = 10;
constexpr double middleColumn = 11;

} // namespace buttonview
} // namespace

iOSButtonView::iOSButtonView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSButtonView::drawRect(QPainter& painter, const QRectF& rect)
{
    switch (m_style) {
    case 0:
        drawBackground(painter);
        drawCaption(painter);
        break;
    case 1: {
        QPainterPath outline;
        AddRoundedRectToPath(outline, rect, 10, 10);
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
        painter.restore();
        drawCaption(painter);
        break;
    }
    case 10:
        if (const Image pictogram = CanvasProject::resourceImageWithName(QStringLiteral("AddContact.png")); !pictogram.isNull())
            pictogram.drawAtPoint(painter, QPointF(0, 0), QRectF());
        break;
    default:
        break;
    }
}

void iOSButtonView::drawBackground(QPainter& painter) const
{
    if (m_image.isNull())
        return;
    const QSizeF size = m_image.size();
    if (m_imageMode == 0) {
        m_image.drawAtPoint(painter, QPointF(0, 0), QRectF());
    } else if (m_imageMode == 1) {
        const double width = bounds().width();
        m_image.drawAtPoint(painter, QPointF(0, 0), QRectF(0, 0, buttonview::capWidth, size.height()));
        const QRectF column(buttonview::middleColumn, 0, 1, size.height());
        for (int i = 0; i < width - 2 * buttonview::capWidth; ++i)
            m_image.drawAtPoint(painter, QPointF(buttonview::capWidth + i, 0), column);
        m_image.drawAtPoint(painter, QPointF(width - buttonview::capWidth, 0),
                            QRectF(size.width() - buttonview::capWidth, 0, buttonview::capWidth, size.height()));
    }
}

void iOSButtonView::drawCaption(QPainter& painter) const
{
    if (m_title.isNull())
        return;
    const ButtonCaption caption(m_title, m_textColor, 14, true);
    const QSizeF text = caption.size();
    caption.draw(painter, QPointF((bounds().width() - text.width()) / 2, (bounds().height() - text.height()) / 2));
}
