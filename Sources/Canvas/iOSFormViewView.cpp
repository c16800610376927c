/*
 * Draws the form: a white ground, a grey line along the top and bottom, and one row per field with
 * its placeholder text, separated by grey lines indented 20.
 */
#include "Canvas/iOSFormViewView.h"

#include "Extensions/ColorExtensions.h"

#include <QFontDatabase>

iOSFormViewView::iOSFormViewView(const QRectF& frame)
    : iOSViewView(frame)
{
}

void iOSFormViewView::drawRect(QPainter& painter, const QRectF&)
{
    const double w = bounds().width();
    const double h = bounds().height();
    painter.fillRect(bounds(), Qt::white);
    painter.setPen(QPen(ColorExtensions::colorWithRed(200 / 255.0, 199 / 255.0, 204 / 255.0, 1), 1));
    painter.drawLine(QPointF(0, 0), QPointF(w, 0));

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(14); // one screen point is one pixel of the preview
    const QColor textColor = ColorExtensions::colorWithRed(123 / 255.0, 135 / 255.0, 145 / 255.0, 1);
    // The grey line pen is kept so that separators use it after the text colour was set.
    const QPen linePen = painter.pen();
    int y = 12;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const QVariantMap field = m_fields.at(i).toMap();
        const auto placeholder = field.constFind(QStringLiteral("Placeholder"));
        // A field with no Placeholder still takes its row, left blank.
        if (placeholder != field.cend()) {
            // The box is as wide as the view: a long text runs past the right edge and is cut there.
            painter.save();
            painter.setFont(font);
            painter.setPen(textColor);
            painter.drawText(QRectF(20, y, w, 25), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             placeholder->toString());
            painter.restore();
        }
        // Each row takes 35, and a separator adds 12, so rows start at y 12, 59, 106 and so on.
        y += 35;
        if (i + 1 < m_fields.size()) {
            painter.setPen(linePen);
            painter.drawLine(QPointF(20, y), QPointF(w, y));
            y += 12;
        }
    }
    // At h - 1, the one-wide bottom line stays inside the bounds.
    painter.drawLine(QPointF(0, h - 1), QPointF(w, h - 1));
}
