#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

}

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Orvalis", "Orvalis"))
{
    keepPrivate(m_settings->fileName());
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
