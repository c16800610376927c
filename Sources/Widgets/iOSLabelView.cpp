#include "Widgets/iOSLabelView.h"

#include "App/OneCustomTheme.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

// The size text takes when it has no font of its own.
constexpr int defaultFontSize = 12;

struct Line {
    QTextLine line;
    QString elided; // set on a last visible line that had to be cut
};

} // namespace

iOSLabelView::iOSLabelView(const QRectF& frame)
    : iOSViewView(frame)
{
}

QFont iOSLabelView::textFont() const
{
    QFont font;
    if (!m_fontName.isNull()) {
        if (!QFontDatabase::families().contains(m_fontName, Qt::CaseInsensitive))
            return OneCustomTheme::defaultFontWithSize(defaultFontSize);
        font = QFont(m_fontName);
        if (m_fontSize > 0)
            font.setPixelSize(m_fontSize);
    } else {
        font = OneCustomTheme::defaultFontWithSize(m_fontSize);
    }
    font.setBold(m_fontBold);
    return font;
}

void iOSLabelView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF box = bounds();
    if (m_backgroundColor.isValid())
        painter.fillRect(box, m_backgroundColor);
    if (m_title.isNull())
        return;
    m_title.replace(QLatin1String("\\n"), QLatin1String("\n"));

    // Lay the text out line by line from the top, keeping the lines the
    // height holds (at least one); the last kept one is cut when more follow.
    const QFont font = textFont();
    QString text = m_title;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<Line> lines;
    double height = 0;
    double width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (!lines.isEmpty() && height + line.height() > box.height()) {
            const QTextLine& last = lines.last().line;
            const QString rest = text.mid(last.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
            lines.last().elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, box.width());
            break;
        }
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, std::min(line.naturalTextWidth(), box.width()));
        lines.append({line, {}});
    }
    layout.endLayout();

    double x = box.width() - width;
    if (m_alignment == 0)
        x = 0;
    else if (m_alignment == 1)
        x = (box.width() - width) / 2;
    const QPointF origin(x, (box.height() - height) / 2);

    painter.save();
    painter.setPen(m_textColor.isValid() ? m_textColor : QColor(Qt::black));
    painter.setFont(font);
    for (const Line& entry : std::as_const(lines)) {
        if (entry.elided.isNull()) {
            entry.line.draw(&painter, origin);
        } else {
            const QPointF at = origin + entry.line.position() + QPointF(0, entry.line.ascent());
            painter.drawText(at, entry.elided);
        }
    }
    painter.restore();
}
