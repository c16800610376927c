#pragma once

#include <QString>
#include <QVariant>

// An owner of a formatting bar that applies the bar's attributes itself (to
// the text of its own control) instead of leaving the bar to add them to its
// text view.
class TextUtilitiesDelegate {
public:
    virtual ~TextUtilitiesDelegate() = default;
    // The attribute, named and valued as TextUtilitiesController::setValue takes it.
    virtual void setValue(const QVariant& value, const QString& attribute) = 0;
};
