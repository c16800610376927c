#include "Widgets/iOSSearchBarView.h"

#include "Canvas/CanvasProject.h"
#include "Widgets/ControlText.h"

#include <QPainter>

namespace {

// Draws the part of the picture that a source rectangle measured from its
// lower-left corner names, into dest; a source reaching past the picture's
// edges is cut to them, and dest with it in proportion.
void drawFromLowerLeft(QPainter& painter, const Image& image, const QRectF& dest, const QRectF& source)
{
    const QSizeF size = image.size();
    const QRectF topDown(source.x(), size.height() - source.y() - source.height(), source.width(), source.height());
    const QRectF kept = topDown & QRectF(QPointF(0, 0), size);
    if (kept.isEmpty() || source.isEmpty())
        return;
    const double sx = dest.width() / source.width();
    const double sy = dest.height() / source.height();
    const QRectF target(dest.x() + (kept.x() - topDown.x()) * sx, dest.y() + (kept.y() - topDown.y()) * sy,
                        kept.width() * sx, kept.height() * sy);
    image.draw(painter, target, kept);
}

} // namespace

iOSSearchBarView::iOSSearchBarView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSSearchBarView::drawRect(QPainter& painter, const QRectF&)
{
    const double W = bounds().width();
    const double H = bounds().height();
    const double Y0 = 0;

    const Image ground = CanvasProject::resourceImageWithName(QStringLiteral("UISearchBarBackgroundColor.png"));
    if (!ground.isNull()) {
        for (int i = 0; i < W; ++i)
            ground.compositeToPoint(painter, QPointF(i, H));
    }

    const Image field = CanvasProject::resourceImageWithName(QStringLiteral("UISearchBarColor.png"));
    if (!field.isNull()) {
        drawFromLowerLeft(painter, field, QRectF(8, Y0 - 6, 16, H), QRectF(0, 0, 16, H));
        drawFromLowerLeft(painter, field, QRectF(24, Y0 - 6, W - 48, H), QRectF(16, 0, 1, H));
        drawFromLowerLeft(painter, field, QRectF(W - 24, Y0 - 6, 16, H), QRectF(16, 0, 16, H));
    }

    CanvasProject::resourceImageWithName(QStringLiteral("UISearchBarSearch.png")).compositeToPoint(painter, QPointF(20, H - 14));
    CanvasProject::resourceImageWithName(QStringLiteral("UISearchBarClose.png")).compositeToPoint(painter, QPointF(W - 32, H - 12));

    if (!m_placeholder.isNull())
        ControlText::drawLine(painter, m_placeholder, QPointF(40, (H - ControlText::lineSize(m_placeholder).height()) / 2));
}
