#include "Modules/CarriedSettings.h"

#include "App/OneModule.h"

QVariantMap carriedSettings(const QVariantMap& settings, const QStringList& ownKeys)
{
    QVariantMap carried = settings;
    for (const QStringList* keys : {&OneModule::baseKeys(), &ownKeys})
        for (const QString& key : *keys)
            carried.remove(key);
    return carried;
}
