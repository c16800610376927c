#include "Lists/CellTemplate.h"

#include "Platform/PropertyList.h"
#include "Platform/ResourceLocator.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace CellTemplate {

namespace {

bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

struct Parsed {
    QDateTime modified;
    qint64 size = -1;
    std::optional<QVariantMap> root;
};

} // namespace

QString fileNameForStyle(const QString& style)
{
    if (!isPlainName(style))
        return {};
    const QString name = style.startsWith(QLatin1String("iOS")) ? style : QStringLiteral("iOS") + style;
    return name + QStringLiteral(".xml");
}

std::optional<QVariantMap> templateForStyle(const QString& style)
{
    const QString fileName = fileNameForStyle(style);
    if (fileName.isEmpty())
        return std::nullopt;
    const QString path = ResourceLocator::shared().pathForResource(fileName);
    if (path.isEmpty())
        return std::nullopt;

    // Every list refresh asks again for each row; a file is parsed once for
    // as long as it stays the same.
    static QHash<QString, Parsed> parsed;
    const QFileInfo info(path);
    Parsed& entry = parsed[path];
    if (entry.size != info.size() || entry.modified != info.lastModified()) {
        entry.size = info.size();
        entry.modified = info.lastModified();
        entry.root.reset();
        const std::optional<QVariant> root = PropertyList::read(path);
        if (root && root->typeId() == QMetaType::QVariantMap)
            entry.root = root->toMap();
    }
    return entry.root;
}

}
