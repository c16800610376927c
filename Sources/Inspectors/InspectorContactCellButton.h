#pragma once

#include "Inspectors/InspectorContactCellView.h"

class QLineEdit;

// A contact button's row: its pictogram, then its title and what it opens
// (number, address or account), each written into the record at every
// keystroke. The page is not redrawn for it: it shows the change at its next
// redraw.
class InspectorContactCellButton : public InspectorContactCellView {
    Q_OBJECT
public:
    explicit InspectorContactCellButton(const QRectF& frame, QWidget* parent = nullptr);

    static double cellViewHeight() { return 48; }

    QLineEdit* labelTextField() const { return m_labelTextField; }
    QLineEdit* dataTextField() const { return m_dataTextField; }

    const Image& image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString data() const { return m_data; }
    void setData(const QString& data) { m_data = data; }

    // Places the delete button and the fields, and shows the title and data.
    void refresh() override;
    // A field's text changed: "Title" or "Data" of the record.
    void controlTextDidChange(QLineEdit* field);

protected:
    void drawRect(QPainter& painter, const QRectF& dirtyRect) override;

private:
    void placeFields();

    QLineEdit* m_labelTextField = nullptr;
    QLineEdit* m_dataTextField = nullptr;
    Image m_image;
    QString m_title;
    QString m_data;
};
