/*
 * Fills a project's global modules with one entry named GlobalModuleWordpress, whose URL, login
 * and password hold placeholder texts.
 */
#include "App/WordpressAppManager.h"

void WordpressAppManager::setDefaultGlobalModules()
{
    addGlobalModule({{QStringLiteral("identifier"), QStringLiteral("GlobalModuleWordpress")},
                     {QStringLiteral("URL"), QStringLiteral("your Wordpress URL")},
                     {QStringLiteral("login"), QStringLiteral("your login")},
                     {QStringLiteral("password"), QStringLiteral("your password")}});
}
