#include "Platform/ResourceLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
QString defaultResourcesPath()
{
    const QString fromEnv = qEnvironmentVariable("ORVALIS_RESOURCES");
    if (!fromEnv.isEmpty() && QFileInfo(fromEnv).isDir())
        return fromEnv;
    const QString appDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {appDir + "/Resources", appDir + "/../share/orvalis/Resources"})
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).canonicalPath();
    return QStringLiteral(ORVALIS_SOURCE_RESOURCES);
}
}

ResourceLocator::ResourceLocator()
    : m_path(defaultResourcesPath())
{
}

ResourceLocator& ResourceLocator::shared()
{
    static ResourceLocator locator;
    return locator;
}

QString ResourceLocator::resourcesPath() const
{
    return m_path;
}

void ResourceLocator::setResourcesPath(const QString& path)
{
    m_path = path.isEmpty() ? defaultResourcesPath() : path;
    m_indexed = false;
    m_files.clear();
}

void ResourceLocator::index() const
{
    if (m_indexed)
        return;
    m_indexed = true;
    const QDir root(m_path);
    QDirIterator it(m_path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Template bundles carry project images of their own; they are not
        // application resources and must not hide a project's image by name.
        if (root.relativeFilePath(it.filePath()).contains(QLatin1String(".bundle/")))
            continue;
        // The first file found under a name wins; names are unique by convention.
        m_files.insert(it.fileName(), it.filePath());
    }
}

QString ResourceLocator::pathForResource(const QString& name, const QString& extension) const
{
    if (name.isEmpty() || name.contains('/'))
        return {};
    index();
    const QString fileName = extension.isEmpty() ? name : name + '.' + extension;
    return m_files.value(fileName);
}

QString ResourceLocator::imagePath(const QString& name, bool retina) const
{
    QString base = name;
    QString ext;
    const int dot = name.lastIndexOf('.');
    if (dot > 0) {
        base = name.left(dot);
        ext = name.mid(dot + 1);
    }
    if (base.endsWith("@2x"))
        base.chop(3);
    const QStringList extensions = ext.isEmpty() ? QStringList{"png", "jpg", "jpeg"} : QStringList{ext};
    for (const QString& e : extensions) {
        if (retina) {
            const QString r = pathForResource(base + "@2x", e);
            if (!r.isEmpty())
                return r;
        }
        const QString p = pathForResource(base, e);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

QStringList ResourceLocator::pathsForResources(const QString& extension) const
{
    index();
    QStringList names;
    for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
        if (it.key().endsWith('.' + extension))
            names.append(it.key());
    names.sort();
    QStringList paths;
    for (const QString& n : names)
        paths.append(m_files.value(n));
    return paths;
}
