#include "Platform/ColorPopover.h"

#include <QColorDialog>
#include <QVBoxLayout>

ColorPopover::ColorPopover(QWidget* parent)
    : QWidget(parent, Qt::Popup)
{
    m_picker = new QColorDialog(this);
    m_picker->setWindowFlags(Qt::Widget);
    m_picker->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_picker);
    connect(m_picker, &QColorDialog::currentColorChanged, this, &ColorPopover::colorChanged);
}

void ColorPopover::showRelativeToWidget(QWidget* anchor, const QColor& color)
{
    {
        const QSignalBlocker quiet(m_picker);
        m_picker->setCurrentColor(color);
    }
    if (anchor)
        move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    show();
}

QColor ColorPopover::color() const
{
    return m_picker->currentColor();
}

void ColorPopover::setColor(const QColor& color)
{
    m_picker->setCurrentColor(color);
}

void ColorPopover::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Q_EMIT closed();
}
