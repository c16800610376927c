#pragma once

#include "Platform/Image.h"

#include <QDialog>
#include <QList>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

// A wizard sheet that shows its stages in order. The completion is called
// once: with true when the user moves past the last stage, with false when
// the user cancels. Ending the sheet is the caller's part.
class OVSetupWindow : public QDialog {
    Q_OBJECT
public:
    using Completion = std::function<void(bool finished)>;

    // Takes the stages over.
    OVSetupWindow(const QList<QWidget*>& stages, Completion completion, QWidget* parent = nullptr);

    void setBackgroundImage(const Image& image);
    int stageCount() const;
    int currentStage() const;
    QWidget* stageAt(int index) const;

    // The Continue and Cancel buttons.
    void next();
    void cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    void end(bool finished);
    void updateButtons();

    QStackedWidget* m_stages = nullptr;
    QPushButton* m_next = nullptr;
    Completion m_completion;
    Image m_background;
};
