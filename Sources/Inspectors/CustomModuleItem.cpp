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

QRectF CustomModuleItem::descriptionBox(const QSizeF& tile)
{
    // Under the title, down to the tile's bottom edge but for 2 points.
    return QRectF(5, 103, tile.width() - 10, tile.height() - 105);
}

QFont CustomModuleItem::descriptionFontFitting(const QString& text, const QSizeF& box)
{
    // A description is read whole: a long one is set smaller rather than cut.
    QFont font = descriptionFont();
    while (font.pixelSize() > 8 && descriptionHeight(text, font, box.width()) > box.height())
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

double CustomModuleItem::descriptionHeight(const QString& text, const QFont& font, double width)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e4), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text).height();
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

    const QRectF box = descriptionBox(bounds().size());
    const QFont description = descriptionFontFitting(m_descModule, box.size());
    painter.setFont(description);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_descModule);
}
