#pragma once

#include "Modules/StandInModule.h"

// The posts of one category of the project's WordPress site. The site and
// account come from the WordPress global module; for now the module only
// keeps them.
class ModuleWordpressCategory : public StandInModule {
public:
    ModuleWordpressCategory()
        : StandInModule(QStringLiteral("ModuleWordpressCategory"), QStringLiteral("PageNews"))
    {
    }

    QString wordpressURL() const { return m_wordpressURL; }
    void setWordpressURL(const QString& value) { m_wordpressURL = value; }
    QString wordpressLogin() const { return m_wordpressLogin; }
    void setWordpressLogin(const QString& value) { m_wordpressLogin = value; }
    QString wordpressPassword() const { return m_wordpressPassword; }
    void setWordpressPassword(const QString& value) { m_wordpressPassword = value; }

private:
    QString m_wordpressURL;
    QString m_wordpressLogin;
    QString m_wordpressPassword;
};
