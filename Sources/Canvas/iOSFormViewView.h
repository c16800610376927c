#pragma once

#include "Canvas/iOSViewView.h"

#include <QVariantList>

// A simulated input form: a white panel, one placeholder per field, thin grey
// lines between the fields and along the top and bottom edges. Each field
// takes 47 points: 35 for its text, 12 below its separator.
class iOSFormViewView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSFormViewView(const QRectF& frame = QRectF());

    // Field dictionaries; each may hold a "Placeholder".
    const QVariantList& fields() const { return m_fields; }
    void setFields(const QVariantList& fields) { m_fields = fields; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QVariantList m_fields;
};
