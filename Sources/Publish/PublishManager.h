#pragma once

#include <QString>
#include <QtGlobal>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class OneProject;

// The publishing session, one per process: the sign-in and the server's ids
// of the app, carried from stage to stage and from one wizard to the next.
// It is never cleared; each stage overwrites the fields it writes.
class PublishManager {
public:
    static PublishManager& sharedManager();

    // The web API's session token; kept in memory only.
    QString token() const { return m_token; }
    void setToken(const QString& token) { m_token = token; }
    QString account() const { return m_account; }
    void setAccount(const QString& account) { m_account = account; }
    QString appName() const { return m_appName; }
    void setAppName(const QString& name) { m_appName = name; }
    // True when publishing to the app stores, false for a test on a device.
    bool publish() const { return m_publish; }
    void setPublish(bool publish) { m_publish = publish; }
    // The signed-in account's app records.
    QVariantList appsOnServer() const { return m_appsOnServer; }
    void setAppsOnServer(const QVariantList& apps) { m_appsOnServer = apps; }
    int id_app() const { return m_idApp; }
    void setId_app(int id) { m_idApp = id; }
    int id_version() const { return m_idVersion; }
    void setId_version(int id) { m_idVersion = id; }
    // The server's record of the app being published.
    QVariantMap appToPush() const { return m_appToPush; }
    void setAppToPush(const QVariantMap& app) { m_appToPush = app; }
    QVariantMap options() const { return m_options; }
    void setOptions(const QVariantMap& options) { m_options = options; }

    // The first of the account's apps whose "id_app" is the id.
    std::optional<QVariantMap> appWithID(int id) const;

    // A wizard starts for the window's project as it stands now.
    void takeProject();
    // The open project, in which the stages keep the server's ids, and how
    // it is saved. The main window's, unless a test gives its own; none (and
    // no save) once the project the wizard started for has left the window,
    // so that a late answer of its stages never lands in another one.
    OneProject* oneProject() const;
    void saveProject() const;
    void setProjectHost(std::function<OneProject*()> project, std::function<void()> save);

private:
    PublishManager() = default;

    QString m_token;
    QString m_account;
    QString m_appName;
    bool m_publish = false;
    QVariantList m_appsOnServer;
    int m_idApp = 0;
    int m_idVersion = 0;
    QVariantMap m_appToPush;
    QVariantMap m_options;
    std::function<OneProject*()> m_project;
    std::function<void()> m_save;
    quint64 m_projectGeneration = 0;
};
