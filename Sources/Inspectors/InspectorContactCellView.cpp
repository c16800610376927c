/*
 * Builds the red cross delete button shared by every contact link row and keeps it 20 by 20 at the
 * row's right edge, centred in height. A click calls deleteRow, which hands the row to its
 * delegate if one is set. refresh recomputes the button's place from deleteButtonFrame, so a
 * subclass that overrides that frame moves the button only once refresh has run.
 */
#include "Inspectors/InspectorContactCellView.h"

#include "Inspectors/InspectorContactCellViewDelegate.h"
#include "Platform/IconFont.h"

#include <QPushButton>

InspectorContactCellView::InspectorContactCellView(const QRectF& frame, QWidget* parent)
    : View(frame, parent)
{
    m_deleteButton = new QPushButton(this);
    m_deleteButton->setObjectName(QStringLiteral("DeleteLink"));
    m_deleteButton->setFlat(true);
    m_deleteButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // A glyph that does not render gives a null image; the button then shows a plain cross
    // character instead.
    const Image cross = IconFont::imageForGlyph(QStringLiteral("times"), 20, Qt::red);
    if (!cross.isNull())
        m_deleteButton->setIcon(QIcon(QPixmap::fromImage(cross.pixels())));
    else
        m_deleteButton->setText(QStringLiteral("×"));
    m_deleteButton->setIconSize(QSize(20, 20));
    m_deleteButton->setCursor(Qt::PointingHandCursor);
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteRow(); });
    // Worked example: a 260 by 48 frame puts the button at (236, 14), that is 260 - 24 and (48 -
    // 20) / 2.
    m_deleteButton->setGeometry(QRectF(frame.width() - 24, (frame.height() - 20) / 2, 20, 20).toRect());
}

QRectF InspectorContactCellView::deleteButtonFrame() const
{
    // Same formula as the constructor, but taken from the current bounds, so a resized row gets
    // the right place after refresh.
    return {bounds().width() - 24, (bounds().height() - 20) / 2, 20, 20};
}

void InspectorContactCellView::refresh()
{
    m_deleteButton->setGeometry(deleteButtonFrame().toRect());
}

void InspectorContactCellView::deleteRow()
{
    // A row without a delegate ignores the click.
    if (m_delegate)
        m_delegate->deleteLink(this);
}
