#pragma once

#include "Canvas/KeyedControl.h"

// A one-line text field. For now it keeps its settings and draws nothing.
class iOSTextField : public KeyedControl {
public:
    iOSTextField()
        : KeyedControl({QStringLiteral("TextField"),
                        {QStringLiteral("style"), QStringLiteral("Title"), QStringLiteral("Placeholder")}})
    {
    }

    qint32 style() const { return value(QStringLiteral("style")).toInt(); }
    // Stores the style and redraws.
    void setStyle(qint32 style)
    {
        setValue(QStringLiteral("style"), QVariant::fromValue<qint64>(style));
        refresh();
    }
};
