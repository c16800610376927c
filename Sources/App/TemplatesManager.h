#pragma once

#include <QString>

// The templates shipped with the application: bundles "<name>.bundle" in the
// "Templates" folder of the resources, each holding a ready-made project in
// "Contents/Resources/Project".
class TemplatesManager {
public:
    static TemplatesManager& sharedManager();

    // The project folder of the template bundle with that file name, or an
    // empty text when no such bundle exists.
    QString pathWithTemplateName(const QString& name) const;

    QString templatesFolder() const;
};
