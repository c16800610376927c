/*
 * Builds a contact button's row, whose two line edits edit the record's "Title" and "Data"
 * entries. refresh copies the stored title and data into the fields, and typing flows back through
 * controlTextDidChange to the delegate's storeLink.
 */
#include "Inspectors/InspectorContactCellButton.h"

#include "Inspectors/InspectorContactCellViewDelegate.h"
#include "Inspectors/InspectorLayout.h"

#include <QLineEdit>
#include <QPainter>

InspectorContactCellButton::InspectorContactCellButton(const QRectF& frame, QWidget* parent)
    : InspectorContactCellView(frame, parent)
{
    m_labelTextField = InspectorLayout::textField(QRect(), this);
    m_labelTextField->setObjectName(QStringLiteral("LinkTitle"));
    m_dataTextField = InspectorLayout::textField(QRect(), this);
    m_dataTextField->setObjectName(QStringLiteral("LinkData"));
    // Typing, not text put in by refresh(), changes the record; the finished
    // edit redraws the page and counts as a change of the project.
    for (QLineEdit* field : {m_labelTextField, m_dataTextField}) {
        // Capturing the field lets one handler tell the two fields apart.
        connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
        InspectorLayout::onTextAction(field, [this] {
            if (delegate())
                delegate()->updateLinks(this);
        });
    }
    placeFields();
}

void InspectorContactCellButton::placeFields()
{
    // The title 80 wide at x 50, the data from x 150 to the delete button.
    const double y = (bounds().height() - 25) / 2;
    m_labelTextField->setGeometry(QRectF(50, y, 80, 25).toRect());
    // At least 40 wide: a 300-wide row gives 300 − 180 = 120, and a 200-wide row gives 20, which
    // is raised to 40.
    m_dataTextField->setGeometry(QRectF(150, y, std::max(40.0, bounds().width() - 150 - 30), 25).toRect());
}

void InspectorContactCellButton::refresh()
{
    // setText here does not emit textEdited, so filling the fields writes nothing back into the
    // record.
    InspectorContactCellView::refresh();
    placeFields();
    m_labelTextField->setText(m_title);
    m_dataTextField->setText(m_data);
}

void InspectorContactCellButton::controlTextDidChange(QLineEdit* field)
{
    // A field other than these two changes nothing and does not reach the delegate.
    if (field == m_labelTextField)
        m_linkItem.insert(QStringLiteral("Title"), InspectorLayout::typedText(field));
    else if (field == m_dataTextField)
        m_linkItem.insert(QStringLiteral("Data"), InspectorLayout::typedText(field));
    else
        return;
    if (delegate())
        delegate()->storeLink(this);
}

void InspectorContactCellButton::drawRect(QPainter& painter, const QRectF&)
{
    if (m_image.isNull())
        return;
    // A 32×32 pictogram at x 8, centred vertically; with no image nothing is drawn.
    m_image.draw(painter, QRectF(8, (bounds().height() - 32) / 2, 32, 32));
}
