#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Finds the application's resources by name, as a bundle's flat namespace:
// every file under the Resources folder is found by its file name alone,
// except the files inside ".bundle" folders (the templates).
// The folder is, in order: $ORVALIS_RESOURCES, "Resources" beside the
// executable, "../share/orvalis/Resources" after install, the source tree's.
class ResourceLocator {
public:
    static ResourceLocator& shared();

    QString resourcesPath() const;

    // "PageNews", "xml" or "PageNews.xml", "": the path, or empty when absent.
    QString pathForResource(const QString& name, const QString& extension = {}) const;

    // A picture by name ("UIBarButton" or "UIBarButton.png"). With retina, the
    // "@2x" variant is preferred when it exists.
    QString imagePath(const QString& name, bool retina = false) const;

    // Every resource whose name ends with the given extension, sorted by name.
    QStringList pathsForResources(const QString& extension) const;

    // Tests point the locator at a folder of their own; an empty path restores the default.
    void setResourcesPath(const QString& path);

private:
    ResourceLocator();
    void index() const;
    QString m_path;
    mutable bool m_indexed = false;
    mutable QHash<QString, QString> m_files;
};
