#include "Widgets/iOSButtonStandardView.h"

#include "Canvas/CanvasProject.h"
#include "Widgets/ButtonCaption.h"

#include <algorithm>

iOSButtonStandardView::iOSButtonStandardView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSButtonStandardView::drawRect(QPainter& painter, const QRectF&)
{
    constexpr double cap = 10;
    const QRectF box = bounds();
    const Image picture = CanvasProject::resourceImageWithName(QStringLiteral("UIButtonStandardBlue.png"));
    if (!picture.isNull()) {
        // Rows from the picture's top down to the view's height, never scaled
        // vertically: a view taller than the picture shows it at the top.
        const double height = std::min(box.height(), picture.size().height());
        const double imageWidth = picture.size().width();
        picture.draw(painter, QRectF(0, 0, cap, height), QRectF(0, 0, cap, height));
        if (box.width() > 2 * cap)
            picture.draw(painter, QRectF(cap, 0, box.width() - 2 * cap, height), QRectF(cap, 0, 1, height));
        picture.draw(painter, QRectF(box.width() - cap, 0, cap, height), QRectF(imageWidth - cap, 0, cap, height));
    }
    if (m_title.isNull())
        return;
    const ButtonCaption caption(m_title, Qt::black, 14, true);
    const QSizeF text = caption.size();
    caption.draw(painter, QPointF((box.width() - text.width()) / 2, (box.height() - text.height()) / 2));
}
