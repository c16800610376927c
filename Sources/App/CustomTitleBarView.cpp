#include "App/CustomTitleBarView.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QFont systemFont()
{
    QFont font;
    font.setPointSizeF(12);
    return font;
}

// Made on the first drawing, then shared by every title bar.
const CustomTitleBarView::Attributes& titleAttributes()
{
    static const CustomTitleBarView::Attributes attributes{systemFont(), QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3),
                                                           Qt::AlignRight | Qt::AlignTop};
    return attributes;
}

const CustomTitleBarView::Attributes& markAttributes()
{
    static const CustomTitleBarView::Attributes attributes{systemFont(), QColor::fromRgbF(0.5, 0.5, 0.5),
                                                           Qt::AlignLeft | Qt::AlignTop};
    return attributes;
}

}

CustomTitleBarView::CustomTitleBarView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString CustomTitleBarView::notSavedMark()
{
    return QStringLiteral(" - not saved");
}

void CustomTitleBarView::drawString(QPainter& painter, const QString& text, const Attributes& attributes,
                                    const QRectF& rect)
{
    const QRectF moved = rect.translated(20, 4);
    painter.setFont(attributes.font);
    painter.setPen(attributes.color);
    // Cut at the tail with an ellipsis when the text is wider than its rectangle.
    const QString shown = QFontMetricsF(attributes.font).elidedText(text, Qt::ElideRight, moved.width());
    painter.drawText(moved, int(attributes.alignment) | Qt::TextSingleLine, shown);
}

void CustomTitleBarView::drawRect(QPainter& painter, const QRectF&)
{
    const double h = m_titleBarHeight;
    const QRectF bounds = this->bounds();
    drawString(painter, m_title, titleAttributes(), QRectF(0, 0, bounds.width() / 2, h));
    if (m_modified) {
        const double width = QFontMetricsF(markAttributes().font).horizontalAdvance(notSavedMark());
        drawString(painter, notSavedMark(), markAttributes(), QRectF(bounds.width() / 2, 0, width, h));
    }
}
