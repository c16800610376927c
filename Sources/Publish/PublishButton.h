#pragma once

#include <QPushButton>

// The preview toolbar's Publish button, with a face of its own. The toolbar
// only shows or hides it, sets its action and its title.
class PublishButton : public QPushButton {
    Q_OBJECT
public:
    explicit PublishButton(const QString& title = QString(), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
