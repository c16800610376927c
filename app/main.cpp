#include "App/MainWindowController.h"
#include "App/OrvAppDelegate.h"
#include "App/SingleInstance.h"
#include "Platform/WebView.h"
#include "Store/CloudShopSetup.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    // Web views (tutorial, sign-in sheets) share their GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebView::registerSchemes();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalis");
    QApplication::setOrganizationName("Orvalis");
    QApplication::setDesktopFileName("orvalis");
    // Windows hand over to one another (the tutorial to the chooser, the
    // chooser to the main window), so the application quits only when, a turn
    // of the event loop after a window closed, none is left on screen.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] {
        QTimer::singleShot(0, qApp, [] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible())
                    return;
            QApplication::quit();
        });
    });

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
    mainWindow->keepWindowPlace();
    delegate.setMainWindow(mainWindow);
    delegate.buildMainMenu(mainWindow->menuBar());
    delegate.applicationDidFinishLaunching(requests);
    QObject::connect(&instance, &SingleInstance::requestsReceived, &delegate, &OrvAppDelegate::handleOpenRequests);
    return app.exec();
}
