#include "Publish/OVSetupWindow.h"

#include "Platform/Localized.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

OVSetupWindow::OVSetupWindow(const QList<QWidget*>& stages, Completion completion, QWidget* parent)
    : QDialog(parent)
    , m_completion(std::move(completion))
{
    resize(640, 440);
    auto* layout = new QVBoxLayout(this);
    m_stages = new QStackedWidget(this);
    for (QWidget* stage : stages)
        m_stages->addWidget(stage);
    layout->addWidget(m_stages, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancelButton = new QPushButton(Localized(QStringLiteral("SETUP_CANCEL")), this);
    m_next = new QPushButton(this);
    m_next->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_next);
    layout->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, &OVSetupWindow::cancel);
    connect(m_next, &QPushButton::clicked, this, &OVSetupWindow::next);
    updateButtons();
}

void OVSetupWindow::setBackgroundImage(const Image& image)
{
    m_background = image;
    update();
}

int OVSetupWindow::stageCount() const
{
    return m_stages->count();
}

int OVSetupWindow::currentStage() const
{
    return m_stages->currentIndex();
}

QWidget* OVSetupWindow::stageAt(int index) const
{
    return m_stages->widget(index);
}

void OVSetupWindow::next()
{
    if (!m_completion)
        return;
    if (m_stages->currentIndex() + 1 < m_stages->count()) {
        m_stages->setCurrentIndex(m_stages->currentIndex() + 1);
        updateButtons();
        return;
    }
    end(true);
}

void OVSetupWindow::cancel()
{
    end(false);
}

void OVSetupWindow::reject()
{
    cancel();
}

void OVSetupWindow::end(bool finished)
{
    // Once only, whatever the user clicks while the sheet goes away.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion(finished);
}

void OVSetupWindow::updateButtons()
{
    const bool last = m_stages->currentIndex() + 1 >= m_stages->count();
    m_next->setText(Localized(last ? QStringLiteral("SETUP_DONE") : QStringLiteral("SETUP_CONTINUE")));
}

void OVSetupWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(0.08);
    const QSizeF size(256, 256);
    m_background.draw(painter, QRectF(QPointF(width() - size.width() - 16, 16), size));
}
