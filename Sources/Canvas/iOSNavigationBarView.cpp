/*
 * Draws a navigation bar and owns its two bar button items. The constructor makes each item,
 * places it and adds its view as a subview, and layoutButtons resizes the right item to its
 * content. drawRect paints the background chosen by the type, then a one-point grey separator at
 * the bottom. It then draws the title, centred across the width and, vertically, on a fixed
 * 64-point height.
 */
#include "Canvas/iOSNavigationBarView.h"

#include "App/OneCustomTheme.h"
#include "Canvas/iOSBarButtonItem.h"
#include "Canvas/iOSBarButtonItemView.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/ImageExtensions.h"
#include "Platform/Log.h"

#include <QFontMetricsF>

namespace {

// The title is centred on the full bar height, whatever the view's own.
constexpr double kBarHeight = 64;

std::unique_ptr<iOSBarButtonItem> makeItem(View* bar, const QPointF& origin)
{
    auto item = std::make_unique<iOSBarButtonItem>();
    item->init();
    item->setFrameOrigin(origin);
    bar->addSubview(item->view());
    return item;
}

} // namespace

iOSNavigationBarView::iOSNavigationBarView(const QRectF& frame)
    : iOSViewView(frame)
    , m_title(QStringLiteral("Title"))
{
    m_leftButton = makeItem(this, QPointF(8, 6));
    // 60 points of width plus 8 of margin, so x is 252 on a 320-wide frame.
    m_rightButton = makeItem(this, QPointF(frame.width() - 68, 6));
}

// The items go first: their views are subviews of this one.
iOSNavigationBarView::~iOSNavigationBarView() = default;

void iOSNavigationBarView::layoutButtons()
{
    iOSBarButtonItemView* right = m_rightButton ? m_rightButton->itemView() : nullptr;
    if (!right)
        return;
    // E.g. a 40-point label gives width 60, placed at 320 - 60 - 8 = 252 on a 320-wide bar. The y
    // and the height stay as they were.
    const int width = right->calcButtonWidth() + 20;
    const QRectF current = right->frame();
    right->setFrame(QRectF(bounds().width() - width - 8, current.y(), width, current.height()));
}

void iOSNavigationBarView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    const double w = b.width();
    double h = b.height();
    const QFont font = OneCustomTheme::defaultFontWithSize(18);

    switch (m_type) {
    case 0:
    case 1:
    case 3:
        logLine(QStringLiteral("iOSNavigationBarView : cette option n'existe plus"));
        break;
    case 2:
        if (!m_customImage.isNull())
            ImageExtensions::imageByScalingProportionallyToFillSize(m_customImage, QSizeF(w, h))
                .compositeToPoint(painter, QPointF(0, h));
        break;
    case 4:
        // The bottom row stays clear: the separator moves up one.
        if (m_tintColor.isValid())
            painter.fillRect(QRectF(0, 0, w, h - 1), m_tintColor);
        // For a 44-high bar, the tint covers rows 0 to 42, the separator is drawn on row 42 and
        // row 43 is left unpainted.
        h -= 1;
        break;
    default:
        break;
    }

    // Every type gets the separator, including those that draw no background.
    painter.fillRect(QRectF(0, h - 1, w, 1), ColorExtensions::grayColorWithComponent(0.6875));

    // A null title stops here, but an empty string still goes through the text drawing.
    if (m_title.isNull())
        return;
    const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, m_title);
    painter.setFont(font);
    painter.setPen(m_tintTextColor.isValid() ? m_tintTextColor : QColor(Qt::white));
    // Vertical centring uses kBarHeight, not h: a 20-point-high text always lands at y 22,
    // whatever the bar's height.
    painter.drawText(QRectF(QPointF((w - text.width()) / 2, (kBarHeight - text.height()) / 2), text),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_title);
}
