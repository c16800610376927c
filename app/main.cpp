#include "App/MainWindowController.h"
#include "App/OrvAppDelegate.h"
#include "App/SingleInstance.h"
#include "Store/CloudShopSetup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // Web views (tutorial, sign-in sheets) share their GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalis");
    QApplication::setOrganizationName("Orvalis");
    QApplication::setDesktopFileName("orvalis");
    // Closing the last window leaves the application running; a later launch
    // brings it forward.
    QApplication::setQuitOnLastWindowClosed(false);

    // orvalis [PROJECT.bundle | orvalis:ADDRESS]...
    const QStringList requests =
        OrvAppDelegate::openRequestsFromArguments(QApplication::arguments().mid(1), QDir::currentPath());
    SingleInstance instance;
    if (instance.sendToRunningInstance(requests))
        return 0;
    instance.listen();

    CloudShopSetup::installServices();
    OrvAppDelegate delegate;
    MainWindowController* mainWindow = MainWindowController::sharedController();
    delegate.setMainWindow(mainWindow);
    delegate.buildMainMenu(mainWindow->menuBar());
    delegate.applicationDidFinishLaunching();
    QObject::connect(&instance, &SingleInstance::requestsReceived, &delegate, &OrvAppDelegate::handleOpenRequests);
    if (!requests.isEmpty())
        delegate.handleOpenRequests(requests);
    return app.exec();
}
