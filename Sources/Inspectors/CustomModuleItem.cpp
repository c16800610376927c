#include "Inspectors/CustomModuleItem.h"

#include "Extensions/ImageExtensions.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>

CustomModuleItem::CustomModuleItem(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    // The picker under the tile chooses it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont CustomModuleItem::titleFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QFont CustomModuleItem::descriptionFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    return font;
}

void CustomModuleItem::setImage(const Image& image)
{
    m_image = image;
    m_whiteIcon = image.isNull() ? Image()
                                 : ImageExtensions::resizedImage(ImageExtensions::blendImageWithColor(image, Qt::white),
                                                                 QSizeF(48, 48));
}

void CustomModuleItem::drawRect(QPainter& painter, const QRectF&)
{
    const double w = bounds().width();
    const double h = bounds().height();
    painter.fillRect(bounds(), Qt::white);
    // The band: the top 80 points.
    painter.fillRect(flippedRect(QRectF(0, h - 80, w, 80)), m_backgroundColor);
    // The icon, centred across, its top edge 16 points under the tile's top.
    if (!m_whiteIcon.isNull())
        m_whiteIcon.draw(painter, flippedRect(QRectF((w - 48) / 2, h - 64, 48, 48)));

    // Text is drawn from its baseline's line box: a point names the line's bottom-left corner.
    painter.setPen(Qt::black);
    const QFont title = titleFont();
    const QFontMetricsF titleMetrics(title);
    painter.setFont(title);
    painter.drawText(flippedRect(QRectF(5, h - 100, titleMetrics.horizontalAdvance(m_title) + 1, titleMetrics.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_title);

    const QFont description = descriptionFont();
    const QFontMetricsF metrics(description);
    painter.setFont(description);
    if (metrics.horizontalAdvance(m_descModule) > w) {
        // Two lines from the top of a 30-point box; what does not fit is cut
        // off at a whole line, not halfway through a third.
        const QRectF box = flippedRect(QRectF(5, h - 134, w, 30));
        const double lines = std::max(1.0, std::floor(box.height() / metrics.lineSpacing()));
        painter.save();
        painter.setClipRect(QRectF(box.topLeft(), QSizeF(box.width(), lines * metrics.lineSpacing())));
        painter.drawText(QRectF(box.left(), box.top(), w - 10, 1000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         m_descModule);
        painter.restore();
    } else {
        painter.drawText(flippedRect(QRectF(5, h - 134, w, metrics.height())), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         m_descModule);
    }
}
