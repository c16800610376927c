#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

// The user's preferences, kept by QSettings under the application's name, in
// a file only the user may read. Secrets never go here: they belong in the
// keychain.
class UserDefaults {
public:
    static UserDefaults& standardUserDefaults();

    // Tests point the shared instance at a file of their own.
    static void useFile(const QString& path);

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    void setObject(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);
    void synchronize();

private:
    UserDefaults();
    std::unique_ptr<QSettings> m_settings;
};
