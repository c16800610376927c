#pragma once

#include "Canvas/iOSViewView.h"

#include <QString>

// The blue button picture stretched across the width (its ends kept, its
// eleventh column repeated) under a bold black caption.
class iOSButtonStandardView : public iOSViewView {
    Q_OBJECT
public:
    explicit iOSButtonStandardView(const QRectF& frame = QRectF());

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QString m_title = QStringLiteral("Button");
};
