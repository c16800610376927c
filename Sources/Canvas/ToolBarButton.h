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

    QSize sizeHint() const override { return QSize(72, 60); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Image m_image;
};
