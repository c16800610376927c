#pragma once

#include <QDateTime>
#include <QString>

// The older reader of dates written by hand or by older services.
namespace CalendarDateExtensions {

// The date read from the text with a fixed list of strftime-like formats;
// the current date and time when none reads it (never invalid).
QDateTime convertDate(const QString& string);

} // namespace CalendarDateExtensions
