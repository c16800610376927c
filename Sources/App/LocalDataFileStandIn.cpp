#include "App/LocalDataFileStandIn.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

LocalDataFileStandIn::LocalDataFileStandIn(const QString& fileName, bool loadTakesPath)
    : m_fileName(fileName)
    , m_loadTakesPath(loadTakesPath)
{
}

void LocalDataFileStandIn::reset()
{
    m_contents.reset();
}

void LocalDataFileStandIn::loadWithPath(const QString& folder)
{
    if (m_loadTakesPath)
        m_path = folder;
    m_contents.reset();
    QFile file(QDir(folder).filePath(m_fileName));
    if (file.open(QIODevice::ReadOnly))
        m_contents = file.readAll();
}

bool LocalDataFileStandIn::quickSave()
{
    if (!m_contents)
        return true;
    if (m_path.isEmpty())
        return false;
    QSaveFile file(QDir(m_path).filePath(m_fileName));
    return file.open(QIODevice::WriteOnly) && file.write(*m_contents) == m_contents->size() && file.commit();
}
