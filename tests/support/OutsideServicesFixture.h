#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

// Points the outside services at settings of the test's own while it lives:
// a map of service name to {setting name: value}, written to a file that
// ORVALIS_OUTSIDE_SERVICES names, as the user's file would be.
//   OutsideServicesFixture services({{"Flickr", QVariantMap{{"Endpoint", server.url().toString()},
//                                                           {"APIKey", "k"}}}});
class OutsideServicesFixture {
public:
    explicit OutsideServicesFixture(const QVariantMap& services)
        : m_previous(qgetenv("ORVALIS_OUTSIDE_SERVICES"))
    {
        write(services);
    }
    ~OutsideServicesFixture()
    {
        if (m_previous.isEmpty())
            qunsetenv("ORVALIS_OUTSIDE_SERVICES");
        else
            qputenv("ORVALIS_OUTSIDE_SERVICES", m_previous);
    }

    // Replaces the settings (a new file, so the change is seen at once).
    void write(const QVariantMap& services)
    {
        const QString path = m_dir.filePath(QStringLiteral("OutsideServices%1.json").arg(++m_count));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject::fromVariantMap(services)).toJson());
        file.close();
        qputenv("ORVALIS_OUTSIDE_SERVICES", path.toUtf8());
    }

    QString path() const { return qEnvironmentVariable("ORVALIS_OUTSIDE_SERVICES"); }

private:
    QByteArray m_previous;
    QTemporaryDir m_dir;
    int m_count = 0;
};
