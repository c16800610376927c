#include "App/MainWindowController.h"
#include "App/OrvAppDelegate.h"
#include "App/SingleInstance.h"
#include "Platform/DrawingThreads.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/WebView.h"
#include "Store/CloudShopSetup.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <cstdlib>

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
    switch (instance.launch(requests)) {
    case SingleInstance::Launch::Program:
        break;
    case SingleInstance::Launch::HandedOver:
        return 0;
    case SingleInstance::Launch::Busy:
        // Never a second program beside it: two would overwrite each other's saves.
        logLine(QStringLiteral("Orvalis is already running but did not answer in time; nothing was opened"));
        QMessageBox::information(nullptr, Localized(QStringLiteral("APP_RUNNING_BUSY")),
                                 Localized(QStringLiteral("APP_RUNNING_BUSY_INFO")));
        return 1;
    case SingleInstance::Launch::NotStarted:
        logLine(QStringLiteral("Orvalis did not start: %1").arg(instance.failure()));
        QMessageBox::critical(nullptr, Localized(QStringLiteral("APP_NOT_STARTED")), instance.failure());
        return 1;
    }

    // Made before anything is drawn, while threads are to be had; without
    // them the application's end would wait for good: it ends now.
    if (!DrawingThreads::makeAll())
        std::_Exit(1);
    CloudShopSetup::installServices();
    OrvAppDelegate delegate;
    delegate.quitWithLastWindow(&QApplication::quit);
    MainWindowController* mainWindow = MainWindowController::sharedController();
    mainWindow->keepWindowPlace();
    delegate.setMainWindow(mainWindow);
    delegate.buildMainMenu(mainWindow->menuBar());
    delegate.applicationDidFinishLaunching(requests);
    QObject::connect(&instance, &SingleInstance::requestsReceived, &delegate, &OrvAppDelegate::handleOpenRequests);
    QObject::connect(&delegate, &OrvAppDelegate::quitAsked, &instance, &SingleInstance::quitAsked);
    QObject::connect(&delegate, &OrvAppDelegate::quitAnswered, &instance, &SingleInstance::quitAnswered);
    return app.exec();
}
