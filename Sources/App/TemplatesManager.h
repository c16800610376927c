#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The templates shipped with the application: bundles "<name>.bundle" in the
// "Templates" folder of the resources, each with its title ("CFBundleName"
// of "Contents/Info.plist"), its chooser picture "Contents/Resources/Preview.png"
// and a ready-made project in "Contents/Resources/Project".
//
// A template record is a dictionary: "BundlePath" (the bundle's path), "Name"
// (its title) and "ImagePath" (its picture's path). The list is read once,
// at first use (again if the resources' folder changes), in the order of the
// bundles' file names.
class TemplatesManager {
public:
    static TemplatesManager& sharedManager();

    // A manager of its own folder of bundles (tests); the shared one reads the
    // resources' "Templates" folder.
    explicit TemplatesManager(const QString& templatesFolder = {});

    const QList<QVariantMap>& templates() const;
    qsizetype numberOfTemplates() const { return templates().size(); }
    // The index must be below numberOfTemplates().
    QVariantMap templateAtIndex(qsizetype index) const { return templates().at(index); }

    // The project folder of a template record: "BundlePath"/Contents/Resources/Project.
    static QString pathForTemplate(const QVariantMap& templateRecord);

    // The first record titled so, or nothing.
    std::optional<QVariantMap> templateWithName(const QString& title) const;

    // The project folder of the template bundle with that file name, or an
    // empty text when no such bundle exists.
    QString pathWithTemplateName(const QString& name) const;

    QString templatesFolder() const;

private:
    QString m_folder;
    mutable std::optional<QList<QVariantMap>> m_templates;
    mutable QString m_readFrom;
};
