#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Makes a file that its reader cannot open, whoever runs the test: its read
// permission taken away, or, for a user who reads every file (root), the
// file replaced by a folder of its name, which no read opens either. mend()
// gives the file back as it was.
class UnopenableFile {
public:
    explicit UnopenableFile(const QString& path)
        : m_path(path)
        , m_permissions(QFile::permissions(path))
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            m_bytes = file.readAll();
        file.close();
        QFile::setPermissions(path, QFileDevice::Permissions());
        if (QFile probe(path); probe.open(QIODevice::ReadOnly)) {
            probe.close();
            QFile::setPermissions(path, m_permissions);
            m_byFolder = QFile::remove(path) && QDir().mkdir(path);
        }
    }
    ~UnopenableFile() { mend(); }

    // Whether the file stands as it was made: unopened, neither moved nor written.
    bool untouched() const
    {
        if (m_byFolder)
            return QFileInfo(m_path).isDir();
        QFile::setPermissions(m_path, m_permissions);
        QFile file(m_path);
        const bool same = file.open(QIODevice::ReadOnly) && file.readAll() == m_bytes;
        file.close();
        QFile::setPermissions(m_path, QFileDevice::Permissions());
        return same;
    }

    void mend()
    {
        if (m_mended)
            return;
        m_mended = true;
        if (!m_byFolder) {
            QFile::setPermissions(m_path, m_permissions);
            return;
        }
        QDir(m_path).removeRecursively();
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(m_bytes);
    }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    QByteArray m_bytes;
    bool m_byFolder = false;
    bool m_mended = false;
};
