#pragma once

#include <QPushButton>

// The preview toolbar's Preview button: a flat rounded face in light blue
// (#4FC1E9, #45B7DF while pressed) with its title in white.
class PreviewButton : public QPushButton {
    Q_OBJECT
public:
    explicit PreviewButton(const QString& title = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
