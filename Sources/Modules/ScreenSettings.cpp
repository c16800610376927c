/*
 * The page's settings win; the read ones stand in only when the page gives none.
 */
#include "Modules/ScreenSettings.h"

void ScreenSettings::put(QVariantMap& dictionary, const QString& key, const QVariantMap& page,
                         const std::optional<QVariantMap>& read)
{
    QVariantMap value = page;
    if (value.isEmpty() && read)
        value = *read;
    if (!value.isEmpty())
        dictionary.insert(key, value);
}
