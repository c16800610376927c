#pragma once

#include "Platform/Image.h"

#include <QAbstractButton>

// A tool bar button of the application's windows: its picture at 32 x 32 near
// the top and its title centred at the bottom, dark grey while pressed, plain
// while enabled, light grey while disabled.
class ToolBarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToolBarButton(const QString& title = QString(), const Image& image = Image(), QWidget* parent = nullptr);

    Image image() const { return m_image; }
    void setImage(const Image& image) { m_image = image; }

    // 60 high, and wide enough for the whole title (72 at least).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;

    Image m_image;
};
