#include "App/TemplatesManager.h"

#include "Platform/PathComponent.h"
#include "Platform/ResourceLocator.h"

#include <QDir>
#include <QFileInfo>

TemplatesManager& TemplatesManager::sharedManager()
{
    static TemplatesManager manager;
    return manager;
}

QString TemplatesManager::templatesFolder() const
{
    return QDir(ResourceLocator::shared().resourcesPath()).filePath(QStringLiteral("Templates"));
}

QString TemplatesManager::pathWithTemplateName(const QString& name) const
{
    const QString bundle = PathComponent::child(templatesFolder(), name + QStringLiteral(".bundle"));
    if (bundle.isEmpty() || !QFileInfo(bundle).isDir())
        return {};
    return QDir(bundle).filePath(QStringLiteral("Contents/Resources/Project"));
}
