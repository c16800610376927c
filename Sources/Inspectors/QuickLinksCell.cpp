/*
 * Paints one quick-links row and places that row's live controls. The table refills this one cell
 * through its controller before each row, then calls placeControls while laying out or
 * drawWithFrame while painting. Every value read here therefore belongs to the row being handled.
 * The drag handle image is loaded once at construction and is drawn only for rows whose slider
 * flag is set.
 */
#include "Inspectors/QuickLinksCell.h"

#include "Inspectors/QuickLinksCellManager.h"
#include "Platform/ResourceLocator.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

QuickLinksCell::QuickLinksCell()
    : m_imageSlider(Image::fromFile(ResourceLocator::shared().imagePath(QStringLiteral("menu-icon.png"), true)))
{
}

void QuickLinksCell::placeControls(const QRectF& cellFrame, QWidget* controlView) const
{
    if (!m_manager || !controlView)
        return;
    QWidget* box = m_manager->view();
    // Reparents only when needed; a reparented widget is hidden by Qt, which is why show follows.
    if (box->parentWidget() != controlView)
        box->setParent(controlView);
    // Example: a row at y 144 and 72 high, with a 16 high box, puts the box at y 172.
    box->move(8, int(cellFrame.y() + (cellFrame.height() - box->height()) / 2));
    box->show();
    m_manager->setDisplay(true);

    QWidget* field = m_manager->textFieldView();
    if (field->parentWidget() != controlView)
        field->setParent(controlView);
    // The field sits 32 below the row's top, under the name drawn at y + 8.
    field->move(72, int(cellFrame.y() + 32));
    // 260 wide where the row has the room; narrower in a narrow column, so
    // that the field never runs under the drag handle.
    field->setFixedWidth(std::clamp(int(cellFrame.right() - 72 - 36), 60, 260));
    field->show();
}

QPointF QuickLinksCell::serviceNameOrigin(const QRectF& cellFrame)
{
    return {cellFrame.x() + 72, cellFrame.y() + 8};
}

void QuickLinksCell::drawWithFrame(QPainter& painter, const QRectF& cellFrame, bool highlighted) const
{
    painter.save();
    QLinearGradient gradient(cellFrame.topLeft(), cellFrame.bottomLeft());
    // A highlighted row uses a darker gradient and white text.
    const int from = highlighted ? 200 : 240;
    const int to = highlighted ? 175 : 225;
    gradient.setColorAt(0, QColor(from, from, from));
    gradient.setColorAt(1, QColor(to, to, to));
    painter.fillRect(cellFrame, gradient);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(highlighted ? QColor(Qt::white) : QColor(50, 50, 50));
    const QPointF origin = serviceNameOrigin(cellFrame);
    // The text box stops 36 short of the right edge, which leaves room for the handle; the name
    // stays on one line.
    painter.drawText(QRectF(origin, QSizeF(cellFrame.right() - origin.x() - 36, 18)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_serviceName);

    if (!m_image.isNull())
        m_image.draw(painter, QRectF(cellFrame.x() + 32, cellFrame.y() + (cellFrame.height() - 32) / 2, 32, 32));
    if (m_slider && !m_imageSlider.isNull()) {
        const QSizeF size = m_imageSlider.size();
        // The handle is drawn at its own size, 10 from the right edge and centred vertically.
        m_imageSlider.draw(painter, QRectF(QPointF(cellFrame.right() - 10 - size.width(),
                                                   cellFrame.y() + (cellFrame.height() - size.height()) / 2),
                                           size));
    }
    // Restores the painter so this row's font and pen do not reach the next row.
    painter.restore();
}

QRectF QuickLinksCell::imageFrameForCellFrame(const QRectF& cellFrame) const
{
    if (m_image.isNull())
        return {};
    const QSizeF size = m_image.size();
    // Example: a 72 high row and a 25 high icon give ceil(23.5) = 24 below the row's top.
    return {cellFrame.x() + 3, cellFrame.y() + std::ceil((cellFrame.height() - size.height()) / 2), size.width(),
            size.height()};
}
