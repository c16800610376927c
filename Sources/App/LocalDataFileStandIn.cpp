#include "App/LocalDataFileStandIn.h"

#include "Platform/AtomicFile.h"
#include "Platform/Log.h"

#include <QDir>
#include <QFile>

LocalDataFileStandIn::LocalDataFileStandIn(const QString& fileName, bool loadTakesPath)
    : m_fileName(fileName)
    , m_loadTakesPath(loadTakesPath)
{
}

void LocalDataFileStandIn::reset()
{
    m_contents.reset();
}

std::optional<Error> LocalDataFileStandIn::loadWithPath(const QString& folder)
{
    if (m_loadTakesPath)
        m_path = folder;
    m_contents.reset();
    QFile file(QDir(folder).filePath(m_fileName));
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("LocalDataFile"), 1, file.errorString()};
    m_contents = file.readAll();
    return std::nullopt;
}

std::optional<Error> LocalDataFileStandIn::quickSave()
{
    if (!m_contents)
        return std::nullopt;
    if (m_path.isEmpty())
        return Error{QStringLiteral("LocalDataFile"), 2, QStringLiteral("no folder to write %1 into").arg(m_fileName)};
    QString why;
    if (AtomicFile::write(QDir(m_path).filePath(m_fileName), *m_contents, &why))
        return std::nullopt;
    logLine(QStringLiteral("%1 not saved: %2").arg(m_fileName, why));
    return Error{QStringLiteral("LocalDataFile"), 3, why};
}
