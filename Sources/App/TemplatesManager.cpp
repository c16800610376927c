#include "App/TemplatesManager.h"

#include "Platform/PathComponent.h"
#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QDir>
#include <QFileInfo>

namespace {
namespace templatesmanager {
const QString kBundlePath = QStringLiteral("BundlePath");
const QString kName = QStringLiteral("Name");
const QString kImagePath = QStringLiteral("ImagePath");

// A record for the bundle, or nothing when it has no title or no resources folder.
std::optional<QVariantMap> templateRecord(const QString& bundlePath)
{
    const QDir bundle(bundlePath);
    const QString resources = bundle.filePath(QStringLiteral("Contents/Resources"));
    if (!QFileInfo(resources).isDir())
        return std::nullopt;
    const std::optional<QVariant> info = PropertyList::read(bundle.filePath(QStringLiteral("Contents/Info.plist")));
    if (!info || info->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant name = info->toMap().value(QStringLiteral("CFBundleName"));
    if (name.typeId() != QMetaType::QString || name.toString().isEmpty())
        return std::nullopt;
    return QVariantMap{{kBundlePath, bundlePath},
                       {kName, name.toString()},
                       {kImagePath, QDir(resources).filePath(QStringLiteral("Preview.png"))}};
}
} // namespace templatesmanager
}

TemplatesManager& TemplatesManager::sharedManager()
{
    static TemplatesManager manager;
    return manager;
}

TemplatesManager::TemplatesManager(const QString& templatesFolder)
    : m_folder(templatesFolder)
{
}

QString TemplatesManager::templatesFolder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    return QDir(ResourceLocator::shared().resourcesPath()).filePath(QStringLiteral("Templates"));
}

const QList<QVariantMap>& TemplatesManager::templates() const
{
    // Read again only when the resources have moved (tests point them elsewhere).
    if (!m_templates || m_readFrom != templatesFolder()) {
        m_readFrom = templatesFolder();
        m_templates.emplace();
        const QDir folder(m_readFrom);
        const QStringList bundles = folder.entryList({QStringLiteral("*.bundle")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& bundle : bundles)
            if (const std::optional<QVariantMap> record = templatesmanager::templateRecord(folder.filePath(bundle)))
                m_templates->append(*record);
    }
    return *m_templates;
}

QString TemplatesManager::pathForTemplate(const QVariantMap& templateRecord)
{
    const QString bundle = templateRecord.value(templatesmanager::kBundlePath).toString();
    if (bundle.isEmpty())
        return {};
    return QDir(bundle).filePath(QStringLiteral("Contents/Resources/Project"));
}

std::optional<QVariantMap> TemplatesManager::templateWithName(const QString& title) const
{
    for (const QVariantMap& record : templates())
        if (record.value(templatesmanager::kName).toString() == title)
            return record;
    return std::nullopt;
}

QString TemplatesManager::pathWithTemplateName(const QString& name) const
{
    const QString bundle = PathComponent::child(templatesFolder(), name + QStringLiteral(".bundle"));
    if (bundle.isEmpty() || !QFileInfo(bundle).isDir())
        return {};
    return QDir(bundle).filePath(QStringLiteral("Contents/Resources/Project"));
}
