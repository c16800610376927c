#pragma once

#include <QColor>
#include <QWidget>

class QColorDialog;

// The colour picker that opens beside a colour well. One popover serves all
// the wells of its owner (an inspector): the owner shows it for the clicked
// well and applies colorChanged to whatever that well edits.
class ColorPopover : public QWidget {
    Q_OBJECT
public:
    explicit ColorPopover(QWidget* parent = nullptr);

    // Opens below the anchor with the colour chosen.
    void showRelativeToWidget(QWidget* anchor, const QColor& color);
    QColor color() const;
    void setColor(const QColor& color);

Q_SIGNALS:
    void colorChanged(const QColor& color);
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QColorDialog* m_picker = nullptr;
};
