#include "App/MainWindowController.h"
#include "App/OrvAppDelegate.h"
#include "App/SingleInstance.h"
#include "Platform/DrawingThreads.h"
#include "Platform/Localized.h"
#include "Platform/Log.h"
#include "Platform/WebView.h"
#include "Platform/WindowFit.h"
#include "Store/CloudShopSetup.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace {

// A launch that ends without the program says why: on standard error always,
// and in a box where there is a screen to show it on and a thread to draw it
// with. It ends at once: the end of an application whose thread pool holds
// a thread that never started would wait for good.
// A box that stands beside an area of the screen (the running program's
// question), placed once it has its size and before it is shown.
class BoxBeside : public QMessageBox {
public:
    BoxBeside(Icon icon, const QString& title, const QString& text, const QRect& avoid)
        : QMessageBox(icon, title, text, QMessageBox::Ok)
        , m_avoid(avoid)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (m_avoid.isEmpty())
            return;
        const QScreen* screen = QGuiApplication::screenAt(m_avoid.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            move(WindowFit::besideArea(frameGeometry().size(), m_avoid, screen->availableGeometry()));
    }

private:
    QRect m_avoid;
};

[[noreturn]] void refuseStart(QMessageBox::Icon icon, const QString& title, const QString& text,
                              bool drawable = DrawingThreads::canDraw(), const QRect& avoid = {})
{
    logLine(QStringLiteral("%1: %2").arg(title, text));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal") && drawable) {
        BoxBeside box(icon, title, text, avoid);
        box.exec();
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// Whether the system gives the process another thread now.
bool aThreadStarts()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}

int main(int argc, char** argv)
{
    // Web views (tutorial, sign-in sheets) share their GL contexts with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebView::registerSchemes();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvalis");
    QApplication::setOrganizationName("Orvalis");
    QApplication::setDesktopFileName("orvalis");
    WebView::chooseDrawing();
    // The delegate decides when the last window ends the application.
    QApplication::setQuitOnLastWindowClosed(false);

    // Every window, a box that says why a launch ends included, waits on its
    // first text for the accessibility bridge and the session bus's thread it
    // makes: made first, while threads are to be had, as one that cannot
    // start would keep that wait going for good. Without any, the launch
    // says so on standard error only.
    if (!aThreadStarts())
        refuseStart(QMessageBox::Critical, Localized(QStringLiteral("APP_NOT_STARTED")),
                    Localized(QStringLiteral("APP_NO_THREADS")), false);
    QAccessible::isActive();

    // orvalis [PROJECT.bundle | orvalis:ADDRESS]...
    const QStringList requests =
        OrvAppDelegate::openRequestsFromArguments(QApplication::arguments().mid(1), QDir::currentPath());
    // One lock for the user, wherever and however the launch was started.
    SingleInstance instance;
    const SingleInstance::Launch launched = instance.launch(requests);
    if (launched == SingleInstance::Launch::HandedOver)
        return 0;
    // Made before anything is drawn (a box that says why a launch ends
    // included), while threads are to be had.
    const bool threads = DrawingThreads::makeAll();
    // Never a second program beside the one that runs: two would overwrite
    // each other's saves.
    const QString running = Localized(QStringLiteral("APP_RUNNING_BUSY"));
    switch (launched) {
    case SingleInstance::Launch::Program:
    case SingleInstance::Launch::HandedOver:
        break;
    case SingleInstance::Launch::Busy:
        refuseStart(QMessageBox::Information, running, Localized(QStringLiteral("APP_RUNNING_BUSY_INFO")));
    case SingleInstance::Launch::WaitingForAnswer:
        refuseStart(QMessageBox::Information, running, Localized(QStringLiteral("APP_RUNNING_WAITING_INFO")),
                    DrawingThreads::canDraw(), instance.questionArea());
    case SingleInstance::Launch::Unreachable:
        refuseStart(QMessageBox::Information, running, Localized(QStringLiteral("APP_RUNNING_ELSEWHERE_INFO")));
    case SingleInstance::Launch::NotStarted:
        refuseStart(QMessageBox::Critical, Localized(QStringLiteral("APP_NOT_STARTED")), instance.failure());
    }
    // Threads not had under a tight limit on the address space are said to be
    // for want of that, not of processes.
    if (!threads)
        refuseStart(QMessageBox::Critical, Localized(QStringLiteral("APP_NOT_STARTED")),
                    Localized(QLatin1String(WebView::engineHasAddressSpace() ? "APP_NO_THREADS" : "APP_NO_ADDRESS_SPACE")));
    // The web engine, started with the first web page, would end the program
    // without a word where the user's limit of processes, or a limit on the
    // address space, leaves it too little.
    if (!WebView::engineHasRoom())
        refuseStart(QMessageBox::Critical, Localized(QStringLiteral("APP_NOT_STARTED")),
                    Localized(QStringLiteral("APP_NO_PROCESSES")));
    if (!WebView::engineHasAddressSpace())
        refuseStart(QMessageBox::Critical, Localized(QStringLiteral("APP_NOT_STARTED")),
                    Localized(QStringLiteral("APP_NO_ADDRESS_SPACE")));
    CloudShopSetup::installServices();
    OrvAppDelegate delegate;
    delegate.quitWithLastWindow(&QApplication::quit);
    MainWindowController* mainWindow = MainWindowController::sharedController();
    mainWindow->keepWindowPlace();
    delegate.setMainWindow(mainWindow);
    delegate.buildMainMenu(mainWindow->menuBar());
    delegate.applicationDidFinishLaunching(requests);
    delegate.takeHandOvers(instance);
    return app.exec();
}
