#pragma once

#include "Canvas/iOSView.h"

#include <QStringList>

// A control that so far only keeps its settings: it reads the keys of its
// kind, gives them back unchanged in its dictionary, and its view draws
// nothing. The controls of the lists, menus and content widgets start as
// these and grow their own drawing later without their callers changing.
class KeyedControl : public iOSView {
public:
    enum class FrameRule {
        Full,          // the four frame keys
        SizeAtOrigin,  // width and height only, placed at (0, 0)
        IgnoreX,       // "FrameOriginX" not read: placed at x 0
    };
    struct Kind {
        QString type;
        // Kept as given when present and written back; "UUID" goes to the base's UUID.
        QStringList keys;
        // The view's fixed autoresizing mask; -1 takes "AutoresizingMask" from the dictionary.
        int mask = 31;
        FrameRule frame = FrameRule::Full;
    };

    // A plain view, as the base's, and the kind's type.
    void init() override;
    void initWithDictionary(const QVariantMap& dictionary) override;
    QVariantMap dictionary() const override;

    // A kept value; an invalid QVariant when the dictionary had none.
    QVariant value(const QString& key) const { return m_values.value(key); }
    void setValue(const QString& key, const QVariant& value) { m_values.insert(key, value); }

protected:
    explicit KeyedControl(Kind kind);
    // The drawing view made by initWithDictionary().
    virtual iOSViewView* makeView(const QRectF& frame) { return new iOSViewView(frame); }

private:
    Kind m_kind;
    QVariantMap m_values;
};
