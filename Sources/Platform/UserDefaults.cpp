#include "Platform/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file is the user's alone (it holds the sign-in name and service keys
// such as the Parse client key). Made owner-only before QSettings first
// writes it, since its saves keep the permissions of the file they replace.
void keepPrivate(const QString& path)
{
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    ::close(fd);
}

// QSettings writes through a temporary "<file>.XXXXXX" beside the file and
// renames it over; a program stopped in between leaves it there. Ones older
// than any write takes are removed: a younger one may be another program's
// write under way.
void removeStaleTemporaries(const QString& settingsFile)
{
    const QFileInfo file(settingsFile);
    if (settingsFile.isEmpty())
        return;
    const QRegularExpression temporary(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(file.fileName())));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList entries = QDir(file.absolutePath()).entryInfoList({file.fileName() + QStringLiteral(".*")},
                                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!entry.isSymLink() && temporary.match(entry.fileName()).hasMatch() && entry.lastModified().toUTC() < before)
            QFile::remove(entry.filePath());
    }
}

}

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Orvalis", "Orvalis"))
{
    keepPrivate(m_settings->fileName());
    removeStaleTemporaries(m_settings->fileName());
}

UserDefaults& UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults;
    return defaults;
}

void UserDefaults::useFile(const QString& path)
{
    keepPrivate(path);
    standardUserDefaults().m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    removeStaleTemporaries(path);
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    return m_settings->value(key);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    return m_settings->value(key).toString();
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    return m_settings->value(key).toLongLong();
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant v = m_settings->value(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().toLower();
        return s == "true" || s == "yes" || s.toLongLong() != 0;
    }
    return v.toBool();
}

void UserDefaults::setObject(const QVariant& value, const QString& key)
{
    m_settings->setValue(key, value);
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    m_settings->remove(key);
}

void UserDefaults::synchronize()
{
    m_settings->sync();
}
