#include "Platform/ColorPopover.h"

#include <QColorDialog>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
namespace colorpopover {

// Below the anchor, or above it when the screen ends first, and always whole
// on the anchor's screen: a well low in the window must not open a popover
// mostly off it.
QPoint placeFor(QWidget* anchor, const QSize& size)
{
    const QPoint below = anchor->mapToGlobal(QPoint(0, anchor->height()));
    QScreen* screen = anchor->screen();
    if (!screen)
        return below;
    const QRect room = screen->availableGeometry();
    QPoint at = below;
    if (at.y() + size.height() > room.bottom() + 1)
        at.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - size.height());
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    return at;
}

}
}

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
    // Escape reaches the embedded dialog first, which hides itself as a dialog
    // does: it stays in place and the popover closes instead.
    connect(m_picker, &QDialog::finished, this, [this] {
        m_picker->setVisible(true);
        hide();
    });
    connect(this, &ColorPopover::colorChanged, this, [this](const QColor& color) {
        // A copy: the action may open the popover again for another well.
        if (const auto action = m_action; m_owner && action)
            action(color);
    });
}

ColorPopover* ColorPopover::shared()
{
    // Never destroyed: a widget must not outlive the application object,
    // which is gone before function-local statics are.
    static QPointer<ColorPopover> popover;
    if (!popover)
        popover = new ColorPopover;
    return popover;
}

void ColorPopover::showRelativeToWidget(QWidget* anchor, const QColor& color, QObject* owner,
                                        std::function<void(const QColor&)> action)
{
    showRelativeToWidget(anchor, color);
    m_owner = owner;
    m_action = owner ? std::move(action) : nullptr;
}

void ColorPopover::showRelativeToWidget(QWidget* anchor, const QColor& color)
{
    m_owner = nullptr;
    m_action = nullptr;
    {
        const QSignalBlocker quiet(m_picker);
        m_picker->setCurrentColor(color);
    }
    m_picker->setVisible(true);
    if (anchor) {
        adjustSize();
        move(colorpopover::placeFor(anchor, size()));
    }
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
