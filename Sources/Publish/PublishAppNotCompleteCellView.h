#pragma once

#include "Platform/View.h"

// One row of the check list: a green circled check or a red circled cross,
// then the check's text in bold grey, cut to the room left.
class PublishAppNotCompleteCellView : public View {
    Q_OBJECT
public:
    explicit PublishAppNotCompleteCellView(const QRectF& frame = QRectF(0, 0, 200, 48), QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    bool valid() const { return m_valid; }
    void setValid(bool valid);
    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    // The text as drawn: the title shortened to the width less the icon's room.
    QString shownTitle() const;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    QFont titleFont() const;

    QString m_title;
    bool m_valid = false;
    bool m_selected = false;
};
