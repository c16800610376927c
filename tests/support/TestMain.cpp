// The one main of every test program: an offscreen application made once,
// user defaults, secrets and standard paths kept away from the real user's files.
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"
#include "Platform/WebView.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QStandardPaths::setTestModeEnabled(true);
    WebView::registerSchemes();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalis");
    QApplication::setOrganizationName("Orvalis");
    QTemporaryDir defaultsDir;
    UserDefaults::useFile(defaultsDir.filePath("defaults.ini"));
    SecretStore::setShared(std::make_unique<InMemorySecretStore>());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
