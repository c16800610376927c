/*
 * Builds its view from a dictionary by the kind's rules. The frame may keep its position, move to
 * (0, 0), or lose its x. The autoresizing mask is fixed or read from the dictionary. The listed
 * keys are kept and later merged back over the base dictionary.
 */
#include "Canvas/KeyedControl.h"

#include "Canvas/WidgetKeys.h"

KeyedControl::KeyedControl(Kind kind)
    : m_kind(std::move(kind))
{
}

void KeyedControl::init()
{
    iOSView::init();
    setType(m_kind.type);
}

void KeyedControl::initWithDictionary(const QVariantMap& dictionary)
{
    iOSView::initWithDictionary(dictionary);
    QRectF frame = WidgetKeys::frame(dictionary);
    // With SizeAtOrigin, a frame read as (30, 40, 100 x 50) becomes (0, 0, 100 x 50).
    if (m_kind.frame == FrameRule::SizeAtOrigin)
        frame.moveTopLeft(QPointF(0, 0));
    else if (m_kind.frame == FrameRule::IgnoreX)
        frame.moveLeft(0);
    iOSViewView* view = makeView(frame);
    view->setAutoresizingMask(m_kind.mask < 0 ? WidgetKeys::intValue(dictionary, QStringLiteral("AutoresizingMask"))
                                              : m_kind.mask);
    // The view is set before the values are read, and refresh() runs after both.
    setView(view);
    for (const QString& key : std::as_const(m_kind.keys)) {
        if (!dictionary.contains(key))
            continue;
        if (key == QLatin1String("UUID"))
            setUUID(WidgetKeys::stringValue(dictionary, key));
        else
            m_values.insert(key, dictionary.value(key));
    }
    refresh();
}

QVariantMap KeyedControl::dictionary() const
{
    QVariantMap dictionary = iOSView::dictionary();
    // Inserted last, a kept value replaces any entry of the same key written by the base.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        dictionary.insert(it.key(), it.value());
    return dictionary;
}
