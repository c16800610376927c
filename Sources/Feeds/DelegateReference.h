#pragma once

#include <QObject>
#include <QPointer>

// A delegate held without ownership: the module owns its manager, so an owning
// reference back would keep both alive. A delegate that is a QObject is
// watched and counts as absent once destroyed.
template <class Delegate>
class DelegateReference {
public:
    Delegate* get() const { return m_isObject && !m_object ? nullptr : m_delegate; }
    void set(Delegate* delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject*>(delegate);
        m_isObject = m_object != nullptr;
    }

private:
    Delegate* m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};
