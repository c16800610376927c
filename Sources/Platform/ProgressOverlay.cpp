/*
 * A child widget of the view it covers. It paints a translucent dimming and a dark rounded box,
 * and stretches centre an indeterminate bar and a white status label on it. An event filter on the
 * view, installed at construction, keeps it the view's size; dismiss removes the filter and
 * deletes the overlay later.
 */
#include "Platform/ProgressOverlay.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressOverlay::ProgressOverlay(QWidget* view)
    : QWidget(view)
{
    // Clicks on the overlay stop here instead of passing up to the view beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // busy: the work gives no progress of its own
    bar->setTextVisible(false);
    bar->setFixedWidth(160);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font = m_label->font();
    font.setPointSize(13);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(bar, 0, Qt::AlignHCenter);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    layout->addStretch();
    view->installEventFilter(this);
    // Covers the view from the start; later resizes arrive through eventFilter.
    setGeometry(view->rect());
}

ProgressOverlay* ProgressOverlay::showOverlay(QWidget* view, const QString& status)
{
    if (!view)
        return nullptr;
    auto* overlay = new ProgressOverlay(view);
    overlay->setStatus(status);
    overlay->raise();
    overlay->show();
    return overlay;
}

QString ProgressOverlay::status() const
{
    return m_label->text();
}

void ProgressOverlay::setStatus(const QString& status)
{
    m_label->setText(status);
}

void ProgressOverlay::dismiss()
{
    // A second call would otherwise queue a second deletion and remove the filter again.
    if (m_dismissed)
        return;
    m_dismissed = true;
    hide();
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // Deferred, so the caller and any events already queued for it may still touch the object
    // during this turn of the event loop.
    deleteLater();
}

bool ProgressOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ProgressOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
    // A 220 by 90 box centred on the overlay: at 800 by 600 it spans x 290 to 510 and y 255 to
    // 345.
    const QRect box(width() / 2 - 110, height() / 2 - 45, 220, 90);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40, 220));
    painter.drawRoundedRect(box, 10, 10);
}
