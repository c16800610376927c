#include "Platform/WheelScrollsColumn.h"

#include "Platform/ClipView.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
namespace wheel {

const char* const kColumnProperty = "wheelScrollsColumn";

bool insideColumn(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        if (up->property(kColumnProperty).toBool())
            return true;
    }
    return false;
}

// The control that a wheel turn over this widget would change: itself or the
// control it is part of (a spin box's text field).
QWidget* valueControl(QWidget* widget)
{
    for (QWidget* up = widget; up; up = up->parentWidget()) {
        if (qobject_cast<QScrollBar*>(up) || qobject_cast<QAbstractScrollArea*>(up))
            return nullptr;
        if (qobject_cast<QAbstractSlider*>(up) || qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up))
            return up;
        if (up->isWindow())
            break;
    }
    return nullptr;
}

bool hasKeyboardFocus(const QWidget* control)
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

// The nearest widget above that scrolls on a wheel turn.
QWidget* scroller(QWidget* control)
{
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<ClipView*>(up))
            return up;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up)
            return up;
        if (up->isWindow())
            break;
    }
    return nullptr;
}

} // namespace wheel
} // namespace

void WheelScrollsColumn::install(QWidget* column)
{
    static WheelScrollsColumn* filter = [] {
        auto* made = new WheelScrollsColumn;
        made->moveToThread(qApp->thread());
        qApp->installEventFilter(made);
        return made;
    }();
    Q_UNUSED(filter);
    column->setProperty(wheel::kColumnProperty, true);
    // Controls already there: only a click or Tab gives them the focus.
    for (QWidget* child : column->findChildren<QWidget*>()) {
        if (wheel::valueControl(child) == child)
            child->setFocusPolicy(Qt::StrongFocus);
    }
}

bool WheelScrollsColumn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish && type != QEvent::Show && type != QEvent::Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* control = widget ? wheel::valueControl(widget) : nullptr;
    if (!control || !wheel::insideColumn(control))
        return false;
    if (type != QEvent::Wheel) {
        // A wheel turn must not give the focus either. Controls are often
        // polished before their inspector joins the column: shown in it, or
        // reached by the pointer, they are.
        if (control == widget && control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (wheel::hasKeyboardFocus(control))
        return false;
    QWidget* target = wheel::scroller(control);
    if (!target)
        return false;
    const auto* turn = static_cast<QWheelEvent*>(event);
    const QPointF at = target->mapFromGlobal(turn->globalPosition());
    QWheelEvent passed(at, turn->globalPosition(), turn->pixelDelta(), turn->angleDelta(), turn->buttons(),
                       turn->modifiers(), turn->phase(), turn->inverted(), turn->source());
    QCoreApplication::sendEvent(target, &passed);
    return true;
}
