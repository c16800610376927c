#pragma once

#include <QString>

#include <optional>
#include <string>

// An optional text as a test line shows it: "-" when there is none.
inline std::string textOrDash(const std::optional<QString>& text)
{
    return text ? text->toStdString() : "-";
}
