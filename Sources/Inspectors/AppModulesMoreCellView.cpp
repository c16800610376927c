/*
 * Draws the list's "Add module" row. It has a near-white background, a 48 x 48 plus picture found
 * through the resource locator, and the localized label in the same font and at the same left
 * offset as the module rows' titles.
 */
#include "Inspectors/AppModulesMoreCellView.h"

#include "Extensions/ImageExtensions.h"
#include "Inspectors/AppModulesCellView.h"
#include "Platform/Localized.h"
#include "Platform/ResourceLocator.h"

#include <QFontMetricsF>

namespace {

// Read once found: the row is rebuilt after every change of the list.
const Image& plusPicture()
{
    // The picture stays null while it can't be found, so every draw looks for it again until a
    // path turns up.
    static Image picture;
    if (picture.isNull()) {
        const QString path = ResourceLocator::shared().imagePath(QStringLiteral("ButtonPlus"));
        if (!path.isEmpty())
            picture = ImageExtensions::resizedImage(Image::fromFile(path), QSizeF(48, 48));
    }
    return picture;
}

}

AppModulesMoreCellView::AppModulesMoreCellView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
}

void AppModulesMoreCellView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    painter.fillRect(b, QColor(254, 254, 254));
    if (!plusPicture().isNull())
        plusPicture().draw(painter, QRectF(b.x() + 24, b.y() + (b.height() - 48) / 2, 48, 48));
    const QString text = Localized(QStringLiteral("Add module"));
    const QFont font = AppModulesCellView::titleFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The label is 72 points in, like the module rows' titles, so the labels line up down the
    // list.
    painter.drawText(QRectF(b.x() + 72, b.y() + (b.height() - metrics.height()) / 2, b.width() - 72, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}
