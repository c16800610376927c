#pragma once

#include "Canvas/iOSViewView.h"

#include <QPointer>

// A page control held by an inspector that does not own it. Pages are made
// again whenever their module's settings are set, so the control may go
// while the inspector still names it: the pointer then reads as null. A
// control goes with its drawing view, which is what is watched.
template <class Control>
class ControlPointer {
public:
    ControlPointer() = default;
    ControlPointer(Control* control)
        : m_control(control)
        , m_view(control ? control->view() : nullptr)
    {
    }

    Control* get() const { return m_view ? m_control : nullptr; }
    Control* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Control* m_control = nullptr;
    QPointer<iOSViewView> m_view;
};
