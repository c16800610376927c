/*
 * Checks that a name is one entry of a folder and joins it to that folder; an unusable name or an
 * empty folder gives an empty text.
 */
#include "Platform/PathComponent.h"

namespace PathComponent {

bool isValid(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString child(const QString& folder, const QString& name)
{
    if (!isValid(name) || folder.isEmpty())
        return {};
    // No doubled slash: "a/" and "x" give "a/x".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}
