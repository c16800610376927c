#pragma once

#include "App/GlobalModule.h"

#include <QVariantList>

// The WordPress site of a WordPress-template project: its address and the
// account to use, pushed to every WordPress-category module.
//
// The password stays in the settings file in clear: the published app reads
// it from the uploaded project. It is never written to the log, and screens
// show it masked.
class GlobalModuleWordpress : public GlobalModule {
public:
    QString identifier() const override;
    // The base dictionary plus "URL", "login" and "password", each when set.
    QVariantMap settings() const override;
    void setSettings(const QVariantMap& settings) override;
    // Gives the site and account to the project's WordPress-category modules,
    // in list order, and restarts their fetch.
    void refreshModules() override;

    QString url() const { return m_url; }
    void setUrl(const QString& value) { m_url = value; }
    QString login() const { return m_login; }
    void setLogin(const QString& value) { m_login = value; }
    QString password() const { return m_password; }
    void setPassword(const QString& value) { m_password = value; }
    // In memory only; nothing sets it yet.
    QVariantList categories() const { return m_categories; }
    void setCategories(const QVariantList& value) { m_categories = value; }

private:
    QString m_url;
    QString m_login;
    QString m_password;
    QVariantList m_categories;
};
