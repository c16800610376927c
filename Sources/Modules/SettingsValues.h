#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <optional>

// Strict reading of a module's own settings keys. A project file is outside
// input: a value of the wrong kind (a list where a text belongs, a text where
// a number belongs) reads as if the key were absent, so it can neither
// become a page address nor a nonsense number.
namespace SettingsValues {

// The text, or a null text when absent or not a text.
QString text(const QVariantMap& settings, const QString& key);
// The whole number (an integer, a real cut toward zero, or a boolean), or the
// absent value when missing or not a number.
qint32 integer(const QVariantMap& settings, const QString& key, qint32 absent = 0);
// The dictionary, or nothing when absent or not a dictionary.
std::optional<QVariantMap> dictionary(const QVariantMap& settings, const QString& key);
// Six hexadecimal digits as a colour, or the fallback when absent, not a text
// or not a colour.
QColor color(const QVariantMap& settings, const QString& key, const QColor& fallback);

}
