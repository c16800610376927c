#include "App/MainWindowController.h"
#include "App/OrvAppDelegate.h"
#include "App/SingleInstance.h"
#include "Platform/WebView.h"
#include "Store/CloudShopSetup.h"

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    // Web views (tutorial, sign-in sheets) share their GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebView::registerSchemes();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalis");
    QApplication::setOrganizationName("Orvalis");
    QApplication::setDesktopFileName("orvalis");
    // The delegate decides when the last window ends the application.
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
    delegate.quitWithLastWindow(&QApplication::quit);
    MainWindowController* mainWindow = MainWindowController::sharedController();
    mainWindow->keepWindowPlace();
    delegate.setMainWindow(mainWindow);
    delegate.buildMainMenu(mainWindow->menuBar());
    delegate.applicationDidFinishLaunching(requests);
    QObject::connect(&instance, &SingleInstance::requestsReceived, &delegate, &OrvAppDelegate::handleOpenRequests);
    return app.exec();
}
