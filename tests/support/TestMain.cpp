// The one main of every test program: an offscreen application made once,
// user defaults, secrets and standard paths kept away from the real user's files.
#include "Platform/SecretStore.h"
#include "Platform/UserDefaults.h"
#include "Platform/WebView.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The test-mode folders lie under the home folder. Each program gets one
    // of its own: programs run side by side, and the fixed module UUIDs of
    // their projects would otherwise share cache folders that one program
    // removes while another fills them.
    QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    // As the application: web views share their GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
