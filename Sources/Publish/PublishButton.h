#pragma once

#include <QColor>
#include <QPushButton>

// The preview toolbar's Publish button: an orange flat face, darker while
// pressed, with a white title. The toolbar only shows or hides it, sets its
// action and its title.
class PublishButton : public QPushButton {
    Q_OBJECT
public:
    explicit PublishButton(const QString& title = QString(), QWidget* parent = nullptr);

    static QColor tint(bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
};
